#include "PastePieces.h"

#include "LineBreaks.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

using line_breaks::BlockBreakEnd;
using line_breaks::StartsNewBlock;

// The end of the last line break in [`from`, `limit`) that ends no later than `limit`; -1 where
// there is none.
qsizetype LastBreakEndWithin(const QString& text, qsizetype from, qsizetype limit)
{
    for (qsizetype at = limit - 1; at >= from; --at) {
        if (StartsNewBlock(text[at]) && BlockBreakEnd(text, at) <= limit)
            return BlockBreakEnd(text, at);
    }
    return -1;
}

// The end of the first line break at or after `from`; -1 where there is none.
qsizetype NextBreakEnd(const QString& text, qsizetype from)
{
    for (qsizetype at = from; at < text.size(); ++at) {
        if (StartsNewBlock(text[at]))
            return BlockBreakEnd(text, at);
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
    return end < 0 ? text.size() : end;
}

int RemovalStart(const QTextDocument& document, int start, int end, qsizetype chars)
{
    if (end - start <= chars)
        return start;
    return std::max(document.findBlock(end - static_cast<int>(chars)).position(), start);
}

} // namespace paste_pieces
