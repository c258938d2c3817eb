#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <array>

// Text extents in one font, cheap enough to ask for every bar of a large series: widths of
// printable ASCII texts are summed from a table of advances taken once, other texts ask the font.
class TextMeasure
{
public:
    explicit TextMeasure(const QFont& font);

    int Width(const QString& text) const;
    int Height() const { return height_; }
    int Ascent() const { return ascent_; }
    const QFont& Font() const { return font_; }

private:
    QFont font_;
    QFontMetrics metrics_;
    // Advances of the characters from the blank to the tilde. Control characters are left out:
    // no font has them, and asking for each sends the font machinery through its whole list of
    // fallback faces, which used to be the larger part of creating a chart.
    static constexpr char16_t kFirstTabulated = 0x20;
    static constexpr char16_t kLastTabulated = 0x7E;
    std::array<int, kLastTabulated - kFirstTabulated + 1> printableAdvance_{};
    int height_ = 0;
    int ascent_ = 0;
};
