#include "LongEditInput.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

LongEditInput::LongEditInput(QWidget* target, const QWidget* dialog)
    : target_(target), dialog_(dialog)
{
    qApp->installEventFilter(this);
}

LongEditInput::~LongEditInput()
{
    qApp->removeEventFilter(this);
}

std::deque<std::unique_ptr<QEvent>> LongEditInput::Take()
{
    return std::exchange(kept_, {});
}

void LongEditInput::KeepFirst(std::deque<std::unique_ptr<QEvent>> earlier)
{
    for (auto& event : kept_)
        earlier.push_back(std::move(event));
    kept_ = std::move(earlier);
}

bool LongEditInput::eventFilter(QObject* watched, QEvent* event)
{
    // The windows themselves hand their input on to their widgets, where it is taken.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // A key that a widget ignored goes on to its parents: the first of them keeps it.
        kept_.emplace_back(event->clone());
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (static_cast<QWidget*>(watched)->window() == dialog_)
            return false;
        // Accepted, so that it goes no further; a drag that is not let in is not dropped.
        event->setAccepted(event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove);
        return true;
    default:
        return false;
    }
}
