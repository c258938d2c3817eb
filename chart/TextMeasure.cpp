#include "TextMeasure.h"

TextMeasure::TextMeasure(const QFont& font)
    : font_(font), metrics_(font), height_(metrics_.height()), ascent_(metrics_.ascent())
{
    for (int code = 0; code < static_cast<int>(asciiAdvance_.size()); ++code) {
        asciiAdvance_[static_cast<std::size_t>(code)] =
            metrics_.horizontalAdvance(QChar(static_cast<char16_t>(code)));
    }
}

int TextMeasure::Width(const QString& text) const
{
    int width = 0;
    for (const QChar c : text) {
        if (c.unicode() >= asciiAdvance_.size()) {
            return metrics_.horizontalAdvance(text);
        }
        width += asciiAdvance_[c.unicode()];
    }
    return width;
}
