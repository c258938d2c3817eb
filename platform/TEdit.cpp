#include "TEdit.h"

#include "LineBreaks.h"
#include "SelectionPalette.h"
#include "Utf16View.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    HideSelectionWhenUnfocused(*this);
    // At most 32,767 characters, as a single-line edit control takes by default: Qt lays out
    // the box's whole text at every repaint, the caret's blink among them, and a text of
    // megabytes would hold the program up for a good part of a second each time. A month has
    // no use for more.
    setMaxLength(kMaxLength);
}

std::string TEdit::Text()
{
    return converter_.Encode(Utf16View(text()));
}

void TEdit::SetText(const QString& value)
{
    setText(value);
}

QString TEdit::FirstLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (line_breaks::EndsBoxLine(text[i]))
            return text.first(i);
    }
    return text;
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit selects on Tab but not on window activation; a click places the caret instead,
    // and a closing popup gives the focus back with the selection the user left.
    const bool leftClick = event->reason() == Qt::MouseFocusReason &&
                           (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (!leftClick && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void TEdit::SeparateUndoStep()
{
    // QLineEdit ends an undo step whenever the caret moves or the box is cleared; a hop away and
    // back, or clearing an empty box, ends one without changing the caret or the text.
    if (hasSelectedText())
        return; // replacing a selection begins a step of its own
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

void TEdit::PasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString line = FirstLine(QGuiApplication::clipboard()->text(mode));
    if (line.isEmpty() && !hasSelectedText())
        return;
    // Its own undo step, apart from the typing before and after it, as Qt's own paste is.
    SeparateUndoStep();
    insert(line);
    SeparateUndoStep();
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The press has put the caret where the middle button points; the primary selection goes
    // in there.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        deselect();
        PasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu, its Paste taking the first line as the keys do. Qt names the entry
    // only by its (translated) text, shortcut after a tab.
    QMenu* menu = createStandardContextMenu();
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == pasteText) {
            action->disconnect();
            connect(action, &QAction::triggered, this,
                    [this] { PasteFrom(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* dropped = event->mimeData();
    const QString text = dropped != nullptr ? dropped->text() : QString();
    const QString line = FirstLine(text);
    if (line.size() == text.size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The box takes less than was dragged: a move would let the drag's source remove the lines
    // the box left, and they would be lost. The first line goes in as a copy, or, where the
    // source allows no copy, nothing does.
    if (!(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    QMimeData firstLine;
    firstLine.setText(line);
    QDropEvent cut(event->position(), Qt::CopyAction, &firstLine, event->buttons(),
                   event->modifiers(), event->type());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(cut.isAccepted());
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString line = FirstLine(event->commitString());
    if (line.size() == event->commitString().size()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(line, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());
}
