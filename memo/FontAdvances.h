#pragma once

#include "DisplayLineBreaker.h"

#include <QFontMetricsF>
#include <array>
#include <memory>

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
        const float width = pages_[unit / kPageSize][unit % kPageSize];
        return width < 0 ? Measured(unit) : width;
    }
    float Measured(char16_t unit) const;

    QFontMetricsF metrics_;
    qreal tabStop_;
    // Measured on first use, negative until then: a memo loads the glyphs of the characters it
    // holds, not of all it might. The table is made a page of characters at a time, as a text
    // is mostly of a few scripts; a page not yet made reads as the shared unmeasured one.
    static constexpr std::size_t kPageSize = 256;
    static constexpr std::size_t kPages = 0x10000 / kPageSize;
    static constexpr std::array<float, kPageSize> kUnmeasured = [] {
        std::array<float, kPageSize> page{};
        page.fill(-1);
        return page;
    }();
    mutable std::array<const float*, kPages> pages_;
    mutable std::array<std::unique_ptr<float[]>, kPages> madePages_;
    mutable qreal narrowestAscii_ = 0; // of the printable ASCII characters; 0 until measured
};
