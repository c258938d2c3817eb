/*
 * Brings mouse, Space and Enter together in the one clicked signal, from which the guarded OnClick
 * runs.
 */
#include "TButton.h"

#include "HandlerGuard.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    // Inside a dialog a push button would turn default whenever it has the focus.
    setAutoDefault(false);
    setDefault(false);
    // OnClick is tested at each click, so it may be set or replaced after construction.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick)
            RunGuarded([this] { OnClick(this); });
    });
}

QString TButton::Caption() const
{
    return text();
}

void TButton::SetCaption(const QString& caption)
{
    setText(caption);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is left out here so that it still clicks.
    const auto chords = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (enter && !(event->modifiers() & chords)) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
