/*
 * Translates TColor values into QColor. The top byte decides the kind: zero means a plain colour,
 * all bits set a system colour looked up in the palette, and anything else gives an invalid
 * QColor.
 */
#include "TColor.h"

#include <QPalette>

namespace {

constexpr TColor kSystemColourFlag = 0xFF000000;

QColor SystemColor(std::uint32_t index, const QPalette& palette)
{
    switch (index) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 6: // window frame
        return palette.color(QPalette::Shadow);
    case 8: // window text
        return palette.color(QPalette::WindowText);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlight text
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 17: // gray text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    // Indices without a matching role fall back to the window colour, so a system colour still
    // yields something drawable.
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace

QColor ColorToQColor(TColor value, const QPalette& palette)
{
    // The whole top byte is compared: clTeeColor, 0x20000000, shares one bit with the flag and
    // must not pass as system colour 0.
    if ((value & kSystemColourFlag) == kSystemColourFlag) {
        return SystemColor(value & 0xFFu, palette);
    }
    return RgbColor(value);
}

QColor RgbColor(TColor value)
{
    if ((value & kSystemColourFlag) != 0) {
        return {};
    }
    // Red is the lowest byte: clPaleYellow, 0x80FFFF, gives 255, 255, 128.
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}
