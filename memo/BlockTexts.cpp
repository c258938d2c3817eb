#include "BlockTexts.h"

#include <QTextDocument>
#include <algorithm>

BlockTexts::BlockTexts(const QTextBlock& first, const QTextBlock& last)
{
    if (!first.isValid() || !last.isValid())
        return;
    const QTextDocument* document = first.document();
    const qsizetype runLength = last.position() + last.length() - first.position();
    // Copying the whole text costs a few times the run's own at most, a small part of breaking
    // the run's lines.
    whole_ = 4 * runLength >= document->characterCount();
    if (whole_) {
        text_ = document->toRawText();
        at_ = first.position();
    }
}

QStringView BlockTexts::Next(const QTextBlock& block)
{
    if (!whole_) {
        text_ = block.text();
        return text_;
    }
    const qsizetype length = block.length() - 1; // without its separator
    const qsizetype start = std::min(at_, text_.size());
    at_ += length + 1;
    return QStringView(text_).sliced(start, std::min(length, text_.size() - start));
}
