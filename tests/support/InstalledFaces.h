#pragma once

#include <QString>

// The family a window's stored face name gives on this system: Linux's substitute for each of
// the Windows faces the program was designed with (the fonts the Debian package depends on),
// and on Windows the face itself, as a Korean Windows has it.
QString InstalledFace(const QString& storedFace);
