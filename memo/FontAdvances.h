#pragma once

#include "DisplayLineBreaker.h"

#include <QFontMetricsF>
#include <vector>

class QFont;
class QPaintDevice;

// The room each character of a font takes on a display line, as the text layout draws it: a
// character the layout does not print (a control or format character) takes what drawing gives
// it, which is what shaping the text gives, not what the font's table alone says.
class FontAdvances final : public Advances
{
public:
    FontAdvances(const QFont& font, const QPaintDevice* device, qreal tabStop);

    qreal Of(QStringView character) const override;
    qreal TabStop() const override { return tabStop_; }
    qreal AsciiWidth(QStringView printableAscii, qreal limit) const override;

private:
    // Every lookup of a line's characters goes through here: the measuring is out of line.
    float Cached(char16_t unit) const
    {
        const float width = bmp_.empty() ? -1 : bmp_[unit];
        return width < 0 ? Measured(unit) : width;
    }
    float Measured(char16_t unit) const;

    QFontMetricsF metrics_;
    qreal tabStop_;
    // Measured on first use, negative until then: a memo loads the glyphs of the characters it
    // holds, not of all it might.
    mutable std::vector<float> bmp_;
    mutable qreal narrowestAscii_ = 0; // of the printable ASCII characters; 0 until measured
};
