#include "TMemo.h"

#include "MemoDocumentLayout.h"
#include "MemoPaste.h"
#include "SelectionPalette.h"
#include "TMemoLines.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent), Lines(new TMemoLines(this)), layout_(nullptr)
{
    auto* document = new QTextDocument(this);
    document->setDefaultFont(font());
    layout_ = new MemoDocumentLayout(document, [this] { return LineWidth(); });
    document->setDocumentLayout(layout_);
    setDocument(document);
    paste_ = new MemoPaste(*this);
    connect(paste_, &MemoPaste::WentOnLater, this, &TMemo::LongEditStarted);
    connect(paste_, &MemoPaste::Finished, this, &TMemo::LongEditEnded);
    layout_->setPaintDevice(viewport());
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Our layout breaks the lines; this only tells Qt that a line may end at any character.
    setWordWrapMode(QTextOption::WrapAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    HideSelectionWhenUnfocused(*this);
}

void TMemo::SetFont(QFont font)
{
    font.setKerning(false);
    setFont(font);
}

qreal TMemo::LineWidth() const
{
    return contentsRect().width() - 2 * document()->documentMargin();
}

namespace {

// From this many characters on, removing a selection takes long enough to go in pieces behind
// the progress dialog: Qt removes a selection in one step, which for megabytes of text freezes
// both windows for a second and more.
constexpr int kLongSelection = 256 * 1024;

// Keys that remove the selection and nothing else while there is one.
bool RemovesSelection(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Backspace) ||
           event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteEndOfWord) ||
           event->matches(QKeySequence::DeleteStartOfWord);
}

// What a key puts in place of the selection, or nothing for a key that types nothing: Enter a
// line break, a key that types a printable character its text, as Qt's edit boxes take typing
// (not with Ctrl or Ctrl+Shift, which are shortcuts: Ctrl+V pastes, it does not type a v).
QString TypedText(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::InsertParagraphSeparator) ||
        event->matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    const QString text = event->text();
    return !text.isEmpty() && text.front().isPrint() ? text : QString();
}

} // namespace

bool TMemo::HasLongSelection() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart() >= kLongSelection;
}

void TMemo::RemoveSelection(bool copyFirst)
{
    if (!HasLongSelection()) {
        if (copyFirst)
            cut();
        else
            textCursor().removeSelectedText();
        return;
    }
    if (copyFirst)
        copy();
    paste_->Start(QString());
}

void TMemo::Undo()
{
    if (!isReadOnly())
        paste_->Undo();
}

void TMemo::Redo()
{
    if (!isReadOnly())
        paste_->Redo();
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    // Whole edits, a long paste's pieces together, and a long one in pieces itself.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->matches(QKeySequence::Undo) ? Undo() : Redo();
        event->accept();
        return;
    }
    if (!isReadOnly() && HasLongSelection()) {
        if (RemovesSelection(event) || event->matches(QKeySequence::Cut)) {
            RemoveSelection(event->matches(QKeySequence::Cut));
            event->accept();
            return;
        }
        // Typing over a long selection replaces it as a paste of what is typed does.
        if (const QString typed = TypedText(event); !typed.isEmpty()) {
            paste_->Start(typed);
            event->accept();
            return;
        }
    }
    // Shift+Enter would insert a line separator inside the paragraph; in this box every Enter
    // is the same line break.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        insertPlainText(QStringLiteral("\n"));
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    // A syllable committed over a long selection replaces it as a paste of it does; one still
    // being composed waits for its commit.
    if (!isReadOnly() && HasLongSelection() && !event->commitString().isEmpty() &&
        event->preeditString().isEmpty() && event->replacementLength() == 0) {
        paste_->Start(event->commitString());
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::mouseMoveEvent(QMouseEvent* event)
{
    // While the pointer is outside during a selection drag, Qt's editor scrolls by itself and
    // moves as if the button were still held. A release the memo never saw (taken by a box that
    // came up meanwhile, or refused during a long edit) would leave it selecting, and then
    // dragging the selection off with no button to drop it, for good: a button that is up ends
    // the drag as its release would have. Nothing is selected while a long edit goes on.
    if (!event->spontaneous()) {
        if (paste_->Running())
            return;
        if ((event->buttons() & Qt::LeftButton) &&
            !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            QMouseEvent release(QEvent::MouseButtonRelease, event->position(),
                                event->scenePosition(), event->globalPosition(), Qt::LeftButton,
                                Qt::NoButton, event->modifiers());
            QPlainTextEdit::mouseReleaseEvent(&release);
            return;
        }
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void TMemo::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu, with Undo, Redo, Cut and Delete doing what the keys do.
    QMenu* menu = createStandardContextMenu(event->pos());
    const auto rewire = [menu, this](const char* name, auto handler) {
        if (auto* action = menu->findChild<QAction*>(QLatin1String(name))) {
            action->disconnect();
            connect(action, &QAction::triggered, this, handler);
        }
    };
    rewire("edit-undo", [this] { Undo(); });
    rewire("edit-redo", [this] { Redo(); });
    rewire("edit-cut", [this] { RemoveSelection(true); });
    rewire("edit-delete", [this] { RemoveSelection(false); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The memo holds plain text only: a copy offers it as plain text, made from the selection at
// once, and not as a rich-text fragment of the document, which for a selection of megabytes takes
// seconds (the primary selection is taken at every Ctrl+A).
QMimeData* TMemo::createMimeDataFromSelection() const
{
    auto* offered = new QMimeData;
    QString text = textCursor().selectedText();
    // Every line break a line feed: between paragraphs, and a line separator inside one.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    offered->setText(text);
    return offered;
}

bool TMemo::event(QEvent* event)
{
    if (RefusedWhilePasting(event)) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // A multi-line edit control expands a tab to the next multiple of eight average character
    // widths of its font (32 dialog units), the average taken over the Latin alphabet.
    if (event->type() == QEvent::FontChange) {
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        const qreal average = QFontMetricsF(font(), viewport()).horizontalAdvance(alphabet) / 52;
        if (average > 0) // a system without fonts measures nothing: Qt's stops stay
            setTabStopDistance(8 * average);
    }
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    // Qt's editor answers a new width by giving every block of the text a layout object of its
    // own to clear (some 340 bytes a line, kept for good, and 150 ms at a million lines): it is
    // told of the new height alone, and the memo's layout relays what the new width changes.
    if (event->oldSize().width() != event->size().width())
        layout_->SyncLineWidth();
    QResizeEvent newHeight(event->size(), QSize(event->size().width(), event->oldSize().height()));
    QPlainTextEdit::resizeEvent(&newHeight);
}

bool TMemo::viewportEvent(QEvent* event)
{
    if (RefusedWhilePasting(event)) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

bool TMemo::RefusedWhilePasting(const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return paste_ != nullptr && paste_->Running();
    default:
        return false;
    }
}

// Asks only which formats are on offer: the text itself may take long to come from another
// program, and the paste fetches it once.
bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source != nullptr && source->hasText() && !isReadOnly() && !paste_->Running();
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (!canInsertFromMimeData(source))
        return;
    const QString text = source->text();
    if (!text.isEmpty())
        paste_->Start(text);
}
