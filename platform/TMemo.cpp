/*
 * Sets up the wrapping edit box and steers its input: Shift+Enter becomes a plain line break,
 * pasted and dropped text goes through PasteText, and other keys stay with QPlainTextEdit.
 */
#include "TMemo.h"

#include "MemoPaste.h"
#include "SelectionPalette.h"

#include <QKeyEvent>
#include <QMimeData>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), Lines(new TMemoLines(this))
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    HideSelectionWhenUnfocused(*this);
}

void TMemo::SetFont(const TFontSettings& settings)
{
    setFont(MapFont(settings));
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    // Shift+Enter would insert a line separator inside the paragraph; in this box every Enter
    // is the same line break.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        // The line feed starts a new text block, as a plain Enter does.
        insertPlainText(QStringLiteral("\n"));
        // Keeps the caret in view after the insertion, which matters with no scroll bars to reach
        // it.
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source != nullptr && source->hasText() && !source->text().isEmpty();
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    // The check also turns away a null source, so the text() call below has an object.
    if (isReadOnly() || !canInsertFromMimeData(source))
        return;
    PasteText(*this, source->text());
}
