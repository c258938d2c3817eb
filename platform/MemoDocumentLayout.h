#pragma once

#include <QPlainTextDocumentLayout>

// The plain-text layout of the memo's document, telling which blocks may have lost their layout
// or changed their display lines: every document change with its range, and every relayout of
// the whole document (a width change clears every block's layout and resets its line count).
class TMemoDocumentLayout final : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit TMemoDocumentLayout(QTextDocument* document);

signals:
    // After the base layout has handled the change; positions as in QTextDocument::contentsChange.
    void blocksChanged(int from, int charsRemoved, int charsAdded);
    // Any other full update: the whole document may have been laid out afresh.
    void documentRelaidOut();

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool inDocumentChanged_ = false;
};
