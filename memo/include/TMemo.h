#pragma once

#include "TMemoLines.h"

#include <QFont>
#include <QPlainTextEdit>

class MemoDocumentLayout;
class MemoPaste;

// A multi-line edit box: long lines wrap at the box's width (at a blank where there is one,
// else at the edge), no scroll bars, Enter inserts a line break, Tab moves the focus.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    // The face to draw in, with kerning turned off: a character then takes the same room
    // wherever it stands, which the line breaking adds up.
    void SetFont(QFont font);

    // The text's display lines; owned by the memo.
    TMemoLines* const Lines;

    // The width a display line may take: the text area inside the frame and the margins. Taken
    // from the memo's own size, so that a memo never shown breaks its lines as it will show them.
    qreal LineWidth() const;

    // Undoes (redoes) the last edit (the last undone) as a whole, as Ctrl+Z (Ctrl+Shift+Z,
    // Ctrl+Y) and the context menu do: a long paste's pieces together, and in pieces behind
    // the paste's progress dialog when it takes long.
    void Undo();
    void Redo();

signals:
    // An edit too long to go in at once (a long paste or removal, an undo or redo of one) goes
    // on behind its progress dialog after the key or menu that asked for it has returned, until
    // LongEditEnded. Meanwhile the text is half-changed: the program must not end.
    void LongEditStarted();
    void LongEditEnded();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    // Every paste, middle-click paste and drop ends here. Only plain text is taken, fetched once,
    // and it is inserted by our own code: Qt 6.4's own insertion reads the first offered format
    // without checking that there is one, and an X clipboard with no owner offers none.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    friend class TMemoPrivate; // its parts, for the memo's own code and tests (TMemo_p.h)

    bool HasLongSelection() const;
    // Removes the selection, a long one in pieces as a paste of nothing; copies it first when
    // it is cut.
    void RemoveSelection(bool copyFirst);
    // Input that would edit the text, show the context menu or move the cursor, which must wait
    // while a long paste goes on.
    bool RefusedWhilePasting(const QEvent* event) const;

    MemoDocumentLayout* layout_;
    MemoPaste* paste_ = nullptr;
};
