/*
 * Scrolls a form by moving its child widgets. Update measures the controls, decides which bars are
 * needed and sets their ranges; a bar's value change then runs ScrollTo, which shifts the children
 * and records the new offset_. ContentExtent adds that offset back, so the measured extent does
 * not depend on the scroll position. Update must be called whenever the form's size changes, as
 * nothing here watches for it.
 */
#include "FormAutoScroll.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

FormAutoScroll::FormAutoScroll(QWidget* form) : form_(form) {}

QSize FormAutoScroll::ContentExtent() const
{
    QSize extent;
    for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The bars are children of the form too and would count towards the extent they serve; a
        // child window is placed in screen coordinates.
        if (child == horizontal_ || child == vertical_ || child->isWindow())
            continue;
        const QRect place = child->geometry().translated(offset_);
        extent = extent.expandedTo(QSize(place.right() + 1, place.bottom() + 1));
    }
    return extent;
}

QScrollBar* FormAutoScroll::Bar(QScrollBar*& bar, Qt::Orientation orientation)
{
    if (bar == nullptr) {
        bar = new QScrollBar(orientation, form_);
        bar->setFocusPolicy(Qt::NoFocus); // the form's tab order stays its controls'
        QObject::connect(bar, &QScrollBar::valueChanged, form_, [this, orientation](int value) {
            ScrollTo(orientation == Qt::Horizontal ? QPoint(value, offset_.y())
                                                   : QPoint(offset_.x(), value));
        });
    }
    return bar;
}

void FormAutoScroll::Update()
{
    const QSize client = form_->size();
    const QSize content = ContentExtent();
    const int thickness = form_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form_);

    // A bar along one edge takes room from the other direction, which may then need its own.
    bool needVertical = content.height() > client.height();
    // With a 100x100 client, 16-pixel bars and 120x95 content, the width needs a horizontal bar;
    // that leaves 84 pixels of height, so the second check adds a vertical one.
    const bool needHorizontal = content.width() > client.width() - (needVertical ? thickness : 0);
    needVertical = content.height() > client.height() - (needHorizontal ? thickness : 0);
    const QSize view(client.width() - (needVertical ? thickness : 0),
                     client.height() - (needHorizontal ? thickness : 0));

    const auto place = [&](QScrollBar*& bar, Qt::Orientation orientation, bool needed,
                           int contentLength, int viewLength, const QRect& where) {
        if (!needed && bar == nullptr)
            return;
        QScrollBar* b = Bar(bar, orientation);
        // Shrinking the range clamps the value, which emits valueChanged and so scrolls the
        // controls back; a bar no longer needed gets range 0 to 0, returning them to offset 0.
        b->setRange(0, std::max(0, needed ? contentLength - viewLength : 0));
        b->setPageStep(std::max(1, viewLength));
        b->setSingleStep(8);
        b->setGeometry(where);
        b->setVisible(needed);
        b->raise();
    };
    place(horizontal_, Qt::Horizontal, needHorizontal, content.width(), view.width(),
          QRect(0, client.height() - thickness, view.width(), thickness));
    place(vertical_, Qt::Vertical, needVertical, content.height(), view.height(),
          QRect(client.width() - thickness, 0, thickness, view.height()));
}

void FormAutoScroll::ScrollTo(QPoint offset)
{
    // Old minus new: scrolling from 0 to 30 moves each control by -30.
    const QPoint delta = offset_ - offset;
    if (delta.isNull())
        return;
    offset_ = offset;
    for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != horizontal_ && child != vertical_ && !child->isWindow())
            child->move(child->pos() + delta);
    }
}
