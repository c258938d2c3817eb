#include "CloseRefusal.h"

#include "TMemo.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

CloseRefusal::CloseRefusal(TMemo& memo, QObject* parent) : QObject(parent)
{
    // Every window's close goes past one application-wide filter, the chart window's and the
    // progress dialog's as well as the data window's.
    connect(&memo, &TMemo::LongEditStarted, this, [this] { qApp->installEventFilter(this); });
    connect(&memo, &TMemo::LongEditEnded, this, [this] { qApp->removeEventFilter(this); });
}

bool CloseRefusal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        event->ignore();
        return true;
    }
    return false;
}
