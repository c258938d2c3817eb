#pragma once

#include "CoreTypes.h"

#include <QColor>
#include <cstdint>

class QPalette;

namespace colour {
// A plain colour from its red, green and blue channels.
constexpr TColor Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red | green << 8 | blue << 16;
}
// The system colour with the index `index`.
constexpr TColor System(std::uint32_t index)
{
    return 0xFF000000 | index;
}

inline constexpr TColor clBlack = Rgb(0x00, 0x00, 0x00);
inline constexpr TColor clWhite = Rgb(0xFF, 0xFF, 0xFF);
inline constexpr TColor clRed = Rgb(0xFF, 0x00, 0x00);
inline constexpr TColor clBlue = Rgb(0x00, 0x00, 0xFF);
inline constexpr TColor clGray = Rgb(0x80, 0x80, 0x80);
inline constexpr TColor clPaleYellow = Rgb(0xFF, 0xFF, 0x80);
inline constexpr TColor clWindow = System(5);
inline constexpr TColor clWindowText = System(8);
inline constexpr TColor clBtnFace = System(15);
inline constexpr TColor clBtnShadow = System(16);
inline constexpr TColor clBtnHighlight = System(20);
// A point appended with this colour has none of its own and is drawn in its series' colour.
inline constexpr TColor clTeeColor = 0x20000000;
} // namespace colour

// Plain colours map channel by channel; system colours take the matching role of `palette`.
// clTeeColor and other values that name no colour give an invalid QColor.
QColor ColorToQColor(TColor value, const QPalette& palette);
// The same for colours known to be plain (no system colour): needs no palette.
QColor RgbColor(TColor value);
