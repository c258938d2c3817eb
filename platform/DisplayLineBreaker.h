#pragma once

#include <QFontMetricsF>
#include <QStringView>
#include <cstdint>
#include <vector>

class QFont;
class QPaintDevice;

// How much room each character of a font takes on a display line, added up as the text layout
// adds it: a character the layout does not print (a control or format character) takes the room
// the layout gives it when drawn, and a tab reaches to the next tab stop, counted from the start
// of its display line.
class CharWidths
{
public:
    CharWidths(const QFont& font, const QPaintDevice* device, qreal tabStop);

    // `character` is one whole character (a surrogate pair, a base with its marks); `x` is where
    // it starts on its display line.
    qreal Of(QStringView character, qreal x) const;
    qreal TabStop() const { return tabStop_; }

private:
    QFontMetricsF metrics_;
    qreal tabStop_;
    mutable std::vector<float> bmp_; // measured on first use; negative until then
};

// Breaks one text line (no line breaks in it) into display lines of at most `lineWidth`:
//  - a line that fits stays whole;
//  - otherwise a display line ends after the last blank that fits, taking the whole run of
//    blanks there with it even where the run reaches past the edge; blanks that start the line
//    are such a place too, so a display line may hold blanks alone;
//  - where no blank fits, it ends at the edge after as many whole characters as fit, at least
//    one;
//  - a tab that reaches past the edge stays at the end of the display line it starts on;
//  - a line separator (U+2028) always ends its display line.
// Nothing else is a break opportunity. Gives the UTF-16 positions where the display lines after
// the first start.
std::vector<std::uint32_t> BreakDisplayLines(QStringView text, const CharWidths& widths,
                                             qreal lineWidth);

// Text the layout draws exactly as these widths add up and breaks exactly where told: printable
// ASCII, tabs, Hangul syllables and CJK characters. Other text (joined or reordered by shaping,
// soft hyphens, control characters) is laid out by the layout to learn where its lines end.
bool IsPlainText(QStringView text);
