#pragma once

#include <QString>

class QTextDocument;

// Where the pieces of a long paste begin and end: always at line breaks. A piece that ends
// inside a line would leave that line's block changed without a new one, which has the whole
// line broken into display lines anew at every piece; and a piece that adds just one line at the
// end of the text has it and the line before it laid out at once. Pieces of two lines or more at
// line breaks are laid out only when they are shown. A line break is whatever starts a new line
// in the memo: a line feed, a carriage return alone or with its line feed (never parted), a
// paragraph separator. Ending after a line break also keeps a surrogate pair together.
namespace paste_pieces {

// Where the piece of `text` from `from` that takes about `chars` characters ends: after the
// last line break within `chars`; in a line longer than that, after that line's break; and
// where that makes a piece of one line, after the next line's. The end of `text` where no line
// break is left for that or fewer than `chars` characters are.
qsizetype InsertionEnd(const QString& text, qsizetype from, qsizetype chars);

// Where the piece that removes about `chars` characters from the end of the selection
// [`start`, `end`) of `document` starts: at the start of the line that holds the position
// `chars` before `end`, however long that line is; `start` if that is before it or no more
// than `chars` characters are left.
int RemovalStart(const QTextDocument& document, int start, int end, qsizetype chars);

} // namespace paste_pieces
