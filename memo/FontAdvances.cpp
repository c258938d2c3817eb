#include "FontAdvances.h"

#include <QString>
#include <algorithm>

FontAdvances::FontAdvances(const QFont& font, const QPaintDevice* device, qreal tabStop)
    : metrics_(font, device), tabStop_(tabStop > 0 ? tabStop : 80)
{}

qreal FontAdvances::WidestAscii() const
{
    if (widestAscii_ < 0) {
        widestAscii_ = 0;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            widestAscii_ = std::max(widestAscii_, Of(QStringView(&c, 1)));
    }
    return widestAscii_;
}

qreal FontAdvances::Of(QStringView character) const
{
    if (character.size() != 1)
        return metrics_.horizontalAdvance(character.toString());
    const char16_t unit = character.front().unicode();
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
