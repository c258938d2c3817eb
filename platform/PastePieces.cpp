/*
 * Cuts long text into pieces that begin at line starts, running past the wanted size rather than
 * splitting a line.
 */
#include "PastePieces.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace paste_pieces {

qsizetype InsertionEnd(const QString& text, qsizetype from, qsizetype chars)
{
    if (text.size() - from <= chars)
        return text.size();
    const qsizetype limit = from + chars;
    qsizetype lineFeed = text.lastIndexOf(u'\n', limit - 1);
    if (lineFeed < from)
        lineFeed = text.indexOf(u'\n', limit);
    // With from 0 and chars 4, "ab\ncdef\ngh" first gives the line feed at 2, then the one at 7,
    // and returns 8.
    if (lineFeed >= 0 && text.indexOf(u'\n', from) == lineFeed) // one line only
        lineFeed = text.indexOf(u'\n', lineFeed + 1);
    return lineFeed < 0 ? text.size() : lineFeed + 1;
}

int RemovalStart(const QTextDocument& document, int start, int end, qsizetype chars)
{
    if (end - start <= chars)
        return start;
    return std::max(document.findBlock(end - static_cast<int>(chars)).position(), start);
}

} // namespace paste_pieces
