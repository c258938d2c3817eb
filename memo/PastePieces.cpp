#include "PastePieces.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Where the line break at `at` ends: after its line feed when it is a carriage return with one.
qsizetype BreakEnd(const QString& text, qsizetype at)
{
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? at + 2 : at + 1;
}

// The end of the last line break in [`from`, `limit`) that ends no later than `limit`; -1 where
// there is none.
qsizetype LastBreakEndWithin(const QString& text, qsizetype from, qsizetype limit)
{
    for (qsizetype at = limit - 1; at >= from; --at) {
        if (IsLineBreak(text[at]) && BreakEnd(text, at) <= limit)
            return BreakEnd(text, at);
    }
    return -1;
}

// The end of the first line break at or after `from`; -1 where there is none.
qsizetype NextBreakEnd(const QString& text, qsizetype from)
{
    for (qsizetype at = from; at < text.size(); ++at) {
        if (IsLineBreak(text[at]))
            return BreakEnd(text, at);
    }
    return -1;
}

} // namespace

namespace paste_pieces {

qsizetype InsertionEnd(const QString& text, qsizetype from, qsizetype chars)
{
    if (text.size() - from <= chars)
        return text.size();
    qsizetype end = LastBreakEndWithin(text, from, from + chars);
    if (end < 0)
        end = NextBreakEnd(text, from + chars);
    if (end >= 0 && NextBreakEnd(text, from) == end) // one line only
        end = NextBreakEnd(text, end);
    return end < 0 ? text.size() : end;
}

int RemovalStart(const QTextDocument& document, int start, int end, qsizetype chars)
{
    if (end - start <= chars)
        return start;
    return std::max(document.findBlock(end - static_cast<int>(chars)).position(), start);
}

} // namespace paste_pieces
