#pragma once

#include "CoreTypes.h"

#include <cstdint>
#include <string_view>

// A message box with the Windows style bits: the low four bits choose the buttons (0 OK,
// 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel), the next four
// the icon (0x10 error, 0x20 question, 0x30 warning, 0x40 information). It is modal to `owner`
// only (a form's Handle(); null: to the whole application), returns once closed, and gives the
// Windows id of the button pressed (IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4, IDIGNORE 5,
// IDYES 6, IDNO 7). Its object name is "messageBox".
int MessageBox(WindowHandle owner, std::string_view utf8Text, std::string_view utf8Caption,
               std::uint32_t style);
