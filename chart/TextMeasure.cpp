/*
 * Measures text by adding up advances tabulated in the constructor, without asking the font again
 * for printable ASCII.
 */
#include "TextMeasure.h"

TextMeasure::TextMeasure(const QFont& font)
    : font_(font), metrics_(font), height_(metrics_.height()), ascent_(metrics_.ascent())
{
    for (char16_t code = kFirstTabulated; code <= kLastTabulated; ++code)
        printableAdvance_[code - kFirstTabulated] = metrics_.horizontalAdvance(QChar(code));
}

int TextMeasure::Width(const QString& text) const
{
    int width = 0;
    for (const QChar c : text) {
        // One character outside the table sends the whole text to the font, discarding the partial
        // sum.
        if (c.unicode() < kFirstTabulated || c.unicode() > kLastTabulated)
            return metrics_.horizontalAdvance(text);
        width += printableAdvance_[c.unicode() - kFirstTabulated];
    }
    return width;
}
