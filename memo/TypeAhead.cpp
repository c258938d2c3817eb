/*
 * Queues key and input-method events through an application-wide filter, installed for this
 * object's lifetime. Take empties the queue; KeepFirst puts older input in front of it.
 */
#include "TypeAhead.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

TypeAhead::TypeAhead(QWidget* target) : target_(target)
{
    qApp->installEventFilter(this);
}

TypeAhead::~TypeAhead()
{
    qApp->removeEventFilter(this);
}

std::deque<std::unique_ptr<QEvent>> TypeAhead::Take()
{
    return std::exchange(kept_, {});
}

void TypeAhead::KeepFirst(std::deque<std::unique_ptr<QEvent>> earlier)
{
    for (auto& event : kept_)
        earlier.push_back(std::move(event));
    kept_ = std::move(earlier);
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // A key that a widget ignored goes on to its parents: the first of them keeps it.
        if (!watched->isWidgetType())
            return false;
        kept_.emplace_back(event->clone());
        // Accepting matters besides returning true: Qt would otherwise offer the same key to the
        // parent widget, and it would be queued twice.
        event->accept();
        return true;
    default:
        return false;
    }
}
