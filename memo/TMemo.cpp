#include "TMemo.h"

#include "MemoDocumentLayout.h"
#include "MemoPaste.h"
#include "SelectionPalette.h"
#include "TMemoLines.h"

#include <QKeyEvent>
#include <QMimeData>

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent), Lines(new TMemoLines(this)), layout_(nullptr)
{
    paste_ = new MemoPaste(*this);
    auto* document = new QTextDocument(this);
    document->setDefaultFont(font());
    layout_ = new MemoDocumentLayout(document, [this] { return LineWidth(); });
    document->setDocumentLayout(layout_);
    setDocument(document);
    layout_->setPaintDevice(viewport());
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Our layout breaks the lines; this only tells Qt that a line may end at any character.
    setWordWrapMode(QTextOption::WrapAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    HideSelectionWhenUnfocused(*this);
}

void TMemo::SetFont(const TFontSettings& settings)
{
    QFont font = MapFont(settings);
    // A character then takes the same room wherever it stands, which the line breaking adds up.
    font.setKerning(false);
    setFont(font);
}

qreal TMemo::LineWidth() const
{
    return contentsRect().width() - 2 * document()->documentMargin();
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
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

bool TMemo::event(QEvent* event)
{
    if (RefusedWhilePasting(event)) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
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
