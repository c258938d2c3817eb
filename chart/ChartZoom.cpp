/*
 * Turns mouse drags into a manual view. Press keeps the view and both scales as they were, and
 * Move and Release reckon from that copy, so a layout that changes during the drag does not
 * disturb it. A pan replaces the view as it moves, a zoom only on release.
 */
#include "ChartZoom.h"

bool ChartZoom::Press(Qt::MouseButton button, QPoint position, const ChartLayout& layout)
{
    if (drag_ != Drag::None) {
        return false;
    }
    if (button == Qt::LeftButton) {
        drag_ = Drag::Zoom;
    } else if (button == Qt::RightButton) {
        drag_ = Drag::Pan;
    } else {
        return false;
    }
    start_ = position;
    current_ = position;
    startView_ = layout.view;
    x_ = layout.x.scale;
    y_ = layout.y.scale;
    return false;
}

bool ChartZoom::Move(QPoint position)
{
    if (drag_ == Drag::None || position == current_) {
        return false;
    }
    current_ = position;
    if (drag_ == Drag::Pan) {
        if (x_.PixelsPerUnit() == 0 || y_.PixelsPerUnit() == 0) {
            return false;
        }
        // The view moves against the mouse so that the data follows it.
        const double dx = (position.x() - start_.x()) / x_.PixelsPerUnit();
        const double dy = (position.y() - start_.y()) / y_.PixelsPerUnit();
        // At 20 pixels per unit, a drag 40 pixels right gives dx = 2 and turns 0..10 into -2..8.
        manual_ = ChartView{startView_.xMin - dx, startView_.xMax - dx, startView_.yMin - dy,
                            startView_.yMax - dy};
    }
    return true;
}

bool ChartZoom::Release(QPoint position)
{
    const Drag drag = drag_;
    // Must run before drag_ is cleared, since Move ignores positions outside a drag.
    Move(position);
    drag_ = Drag::None;
    if (drag != Drag::Zoom) {
        return drag == Drag::Pan;
    }
    const QPoint moved = position - start_;
    // One negative direction is enough: (50, -1) resets the view, while (50, 2) leaves it alone.
    if (moved.x() < 0 || moved.y() < 0) {
        manual_.reset();
    } else if (moved.x() >= kMinZoomPixels && moved.y() >= kMinZoomPixels) {
        manual_ = ChartView{x_.FromPixel(start_.x()), x_.FromPixel(position.x()),
                            y_.FromPixel(position.y()), y_.FromPixel(start_.y())};
    }
    return true;
}

std::optional<QRect> ChartZoom::RubberBand() const
{
    if (drag_ != Drag::Zoom) {
        return std::nullopt;
    }
    return QRect(start_, current_).normalized();
}
