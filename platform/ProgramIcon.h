#pragma once

#include <QIcon>
#include <QString>

// The name of the program's icon in the desktop's icon theme, as its desktop entry gives it.
inline constexpr char16_t kProgramIconName[] = u"monthchart";

// The program's icon for its windows: the icon theme's when the theme has one by that name
// (the installed copy, or the theme's own drawing of it), otherwise the copy built into the
// program.
QIcon ProgramIcon();
