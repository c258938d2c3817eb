#pragma once

#include <QStringView>
#include <QtGlobal>
#include <cstdint>
#include <vector>

// The room characters take on a display line. The memo's font answers for the memo; the rule
// below asks nothing else of a font.
class Advances
{
public:
    virtual ~Advances() = default;

    // The room one whole character takes (a surrogate pair, a base with its marks), as it is
    // drawn: a character that is not printed takes what drawing gives it. Never asked for a tab
    // or a line separator.
    virtual qreal Of(QStringView character) const = 0;
    // The distance from one tab stop to the next, counted from the start of a display line.
    virtual qreal TabStop() const = 0;
    // The room a run of printable ASCII characters (U+0020 to U+007E) takes on one display line,
    // added up from the first character on as the rule adds up any other; once past `limit`,
    // some room past it.
    virtual qreal AsciiWidth(QStringView printableAscii, qreal limit) const
    {
        qreal width = 0;
        for (qsizetype i = 0; i < printableAscii.size() && width <= limit; ++i)
            width += Of(printableAscii.sliced(i, 1));
        return width;
    }
};

// The room `character` takes where it starts `x` from the start of its display line: a tab
// reaches to the next tab stop, anything else takes its advance.
qreal AdvanceAt(const Advances& advances, QStringView character, qreal x);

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
// the first start. Where `wholeFrom` is given, it is set to a width from which on the line is
// parted at its line separators only (at least the room of its widest part between them;
// infinity where a part was broken at the edge), so that a new width at or above it and the
// width given leaves its display lines as they are.
std::vector<std::uint32_t> BreakDisplayLines(QStringView text, const Advances& advances,
                                             qreal lineWidth, qreal* wholeFrom = nullptr);
