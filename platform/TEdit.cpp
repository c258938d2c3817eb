#include "TEdit.h"

#include "SelectionPalette.h"
#include "Utf16View.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <limits>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    HideSelectionWhenUnfocused(*this);
    // The box sets no limit of its own; Qt's default of 32,767 characters would cut a long text
    // and change what it reads as (leading zeros are allowed in any number).
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text()
{
    return converter_.Encode(Utf16View(text()));
}

void TEdit::SetText(const QString& value)
{
    setText(value);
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
