#include "FontAdvances.h"

#include <QString>
#include <algorithm>

FontAdvances::FontAdvances(const QFont& font, const QPaintDevice* device, qreal tabStop)
    : metrics_(font, device), tabStop_(tabStop > 0 ? tabStop : 80)
{}

qreal FontAdvances::AsciiWidth(QStringView printableAscii, qreal limit) const
{
    qreal width = 0;
    for (qsizetype i = 0; i < printableAscii.size() && width <= limit; ++i)
        width += Cached(printableAscii[i].unicode());
    return width;
}

qreal FontAdvances::Of(QStringView character) const
{
    if (character.size() != 1)
        return metrics_.horizontalAdvance(character.toString());
    return Cached(character.front().unicode());
}

float FontAdvances::Cached(char16_t unit) const
{
    if (bmp_.empty())
        bmp_.assign(0x10000, -1);
    float& width = bmp_[unit];
    // Advances are whole 64ths of a pixel, which a float holds exactly.
    if (width < 0)
        width = QChar::isPrint(unit)
                    ? static_cast<float>(metrics_.horizontalAdvance(QChar(unit)))
                    : static_cast<float>(metrics_.horizontalAdvance(QString(QChar(unit))));
    return width;
}
