#pragma once

#include "CoreTypes.h"

#include <QColor>
#include <cstdint>

class QPalette;

namespace colour {
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clPaleYellow = 0x0080FFFF;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clBtnHighlight = 0xFF000014;
// A point appended with this colour has none of its own and is drawn in its series' colour.
inline constexpr TColor clTeeColor = 0x20000000;
} // namespace colour

// Plain colours map channel by channel; system colours take the matching role of `palette`.
// clTeeColor and other values that name no colour give an invalid QColor.
QColor ColorToQColor(TColor value, const QPalette& palette);
// The same for colours known to be plain (no system colour): needs no palette.
QColor RgbColor(TColor value);
