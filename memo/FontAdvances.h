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
    qreal WidestAscii() const override;

private:
    QFontMetricsF metrics_;
    qreal tabStop_;
    mutable qreal widestAscii_ = -1; // measured on first use: an empty memo never needs it
    mutable std::vector<float> bmp_; // measured on first use; negative until then
};
