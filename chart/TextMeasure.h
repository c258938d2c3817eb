#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <array>

// Text extents in one font, cheap enough to ask for every bar of a large series: widths of
// ASCII texts are summed from a table of advances taken once, other texts ask the font.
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
    std::array<int, 128> asciiAdvance_{};
    int height_ = 0;
    int ascent_ = 0;
};
