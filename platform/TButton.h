#pragma once

#include "TNotifyEvent.h"

#include <QPushButton>

// A push button that is never a default button: Enter clicks it only while it has the focus,
// Space clicks it as any push button, Esc does nothing. OnClick runs through the exception guard.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    QString Caption() const;
    void SetCaption(const QString& caption);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
