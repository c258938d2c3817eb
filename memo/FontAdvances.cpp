#include "FontAdvances.h"

#include <QString>
#include <algorithm>

FontAdvances::FontAdvances(const QFont& font, const QPaintDevice* device, qreal tabStop)
    : metrics_(font, device), tabStop_(tabStop > 0 ? tabStop : 80)
{
    pages_.fill(kUnmeasured.data());
}

qreal FontAdvances::AsciiWidth(QStringView printableAscii, qreal limit) const
{
    // Lines too long to fit at the narrowest advance are told so at once. The narrowest is
    // found once a line does not fit: a memo whose lines all fit never loads the glyphs of
    // characters it does not hold.
    const qreal least = static_cast<qreal>(printableAscii.size()) * narrowestAscii_;
    if (least > limit)
        return least;
    qreal width = 0;
    for (qsizetype i = 0; i < printableAscii.size() && width <= limit; ++i)
        width += Cached(printableAscii[i].unicode());
    if (width > limit && narrowestAscii_ == 0) {
        narrowestAscii_ = Cached(u' ');
        for (char16_t c = 0x21; c < 0x7F; ++c)
            narrowestAscii_ = std::min<qreal>(narrowestAscii_, Cached(c));
    }
    return width;
}

qreal FontAdvances::Of(QStringView character) const
{
    if (character.size() != 1)
        return metrics_.horizontalAdvance(character.toString());
    return Cached(character.front().unicode());
}

float FontAdvances::Measured(char16_t unit) const
{
    std::unique_ptr<float[]>& page = madePages_[unit / kPageSize];
    if (page == nullptr) {
        page = std::make_unique<float[]>(kPageSize);
        std::fill_n(page.get(), kPageSize, -1.0F);
        pages_[unit / kPageSize] = page.get();
    }
    // Advances are whole 64ths of a pixel, which a float holds exactly.
    float& width = page[unit % kPageSize];
    width = QChar::isPrint(unit)
                ? static_cast<float>(metrics_.horizontalAdvance(QChar(unit)))
                : static_cast<float>(metrics_.horizontalAdvance(QString(QChar(unit))));
    return width;
}
