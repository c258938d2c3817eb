#pragma once

#include "AxisScale.h"
#include "ChartLayout.h"

#include <QPoint>
#include <QRect>
#include <Qt>
#include <optional>

// Zooming and panning with the mouse, without animation. A left-button drag down and to the
// right zooms into the dragged rectangle; a left-button drag to the left or upwards restores
// the automatic scales. A right-button drag moves the view with the mouse.
class ChartZoom
{
public:
    // Set while zoomed or panned; the chart's scales then show exactly this view.
    const std::optional<ChartView>& ManualView() const { return manual_; }
    void Undo() { manual_.reset(); }

    // Each returns true when the chart must be repainted. `layout` is the chart's current one.
    bool Press(Qt::MouseButton button, QPoint position, const ChartLayout& layout);
    bool Move(QPoint position);
    bool Release(QPoint position);

    // The rectangle being dragged for a zoom, to be shown while the button is down.
    std::optional<QRect> RubberBand() const;

private:
    enum class Drag
    {
        None,
        Zoom,
        Pan,
    };

    // Fewer pixels than this either way are taken for a click, not for a zoom.
    static constexpr int kMinZoomPixels = 3;

    Drag drag_ = Drag::None;
    QPoint start_;
    QPoint current_;
    ChartView startView_;
    AxisScale x_;
    AxisScale y_;
    std::optional<ChartView> manual_;
};
