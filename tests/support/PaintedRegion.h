#pragma once

#include <QObject>
#include <QRegion>

class QWidget;

// What a widget paints from the moment this watches it on: the union of its paint events'
// regions, as Qt asked for them.
class PaintedRegion final : public QObject
{
public:
    explicit PaintedRegion(QWidget& widget);

    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
