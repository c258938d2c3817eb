/*
 * Filters the widget's events, adding each paint event's region to a running union and passing
 * events on.
 */
#include "PaintedRegion.h"

#include <QPaintEvent>
#include <QWidget>

PaintedRegion::PaintedRegion(QWidget& widget)
{
    widget.installEventFilter(this);
}

bool PaintedRegion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        region += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
}
