#pragma once

#include <QChar>
#include <QStringView>

// The characters that end a line, in each of the senses the program meets. The sets differ on
// purpose, and each says why; one place, so that the difference is plain to see.
namespace line_breaks {

// Where text goes into a multi-line document (typed, pasted or set whole), Qt starts a new
// block, i.e. a text line, at a line feed, a carriage return, a paragraph separator and each of
// its own two frame markers; a carriage return followed by a line feed is one break.
constexpr bool StartsNewBlock(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

// Where the break that starts at `at` (one that StartsNewBlock) ends.
inline qsizetype BlockBreakEnd(QStringView text, qsizetype at)
{
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? at + 2 : at + 1;
}

// Inside a block, a line separator stays a character of the text line but ends the display line
// it is on: Qt draws what follows it on the next line.
constexpr bool EndsDisplayLine(QChar c)
{
    return c == QChar::LineSeparator;
}

// A single-line box keeps what comes before the first line break a user can type or paste: a
// line feed, a carriage return, or either of Unicode's separators. Qt's frame markers are not
// breaks there: the box draws its text as one line whatever it holds.
constexpr bool EndsBoxLine(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
}

} // namespace line_breaks
