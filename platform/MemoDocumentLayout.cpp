#include "MemoDocumentLayout.h"

TMemoDocumentLayout::TMemoDocumentLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document)
{
    // The base layout announces a relayout (setTextWidth) only through update(); its document
    // changes emit update() too, but those arrive inside documentChanged and are told apart.
    connect(this, &QAbstractTextDocumentLayout::update, this, [this] {
        if (!inDocumentChanged_)
            emit documentRelaidOut();
    });
}

void TMemoDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    inDocumentChanged_ = true;
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    inDocumentChanged_ = false;
    emit blocksChanged(from, charsRemoved, charsAdded);
}
