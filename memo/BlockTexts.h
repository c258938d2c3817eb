#pragma once

#include <QString>
#include <QStringView>
#include <QTextBlock>

// The texts of a run of consecutive blocks, as QTextBlock::text gives each. That finds the
// block's place in the document anew and copies its text at every call, a third of the time a
// width change of a large text takes; a run that holds much of the document is read from one
// copy of the whole of it instead.
class BlockTexts
{
public:
    // The blocks from `first` to `last`, both included.
    BlockTexts(const QTextBlock& first, const QTextBlock& last);

    // The text of `block`, the run's next block; valid until the next call.
    QStringView Next(const QTextBlock& block);

private:
    bool whole_ = false; // text_ is the document's, each block followed by a separator
    QString text_;       // else the last block's
    qsizetype at_ = 0;   // in the document's text, where the next block starts
};
