#include "ChartLayout.h"
#include "ChartPainters.h"
#include "ChartSettings.h"
#include "ChartStyle.h"
#include "Contrast.h"
#include "PaintPrimitives.h"
#include "TBarSeries.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace {

// A later bar hides an earlier one completely when it stands on the same pixel columns and
// reaches at least as far: all bars share the origin and the depth. Dense series, many bars to
// a pixel, so come down to a few bars per column. Walks from the last bar, which is on top.
std::vector<bool> HiddenBars(const std::vector<BarFace>& bars)
{
    std::vector<bool> hidden(bars.size(), false);
    int top = 0;
    int bottom = 0;
    for (std::size_t k = bars.size(); k-- > 0;) {
        const QRect& f = bars[k].front;
        const bool sameColumns = k + 1 < bars.size() && bars[k + 1].front.left() == f.left() &&
                                 bars[k + 1].front.right() == f.right();
        if (sameColumns) {
            hidden[k] = f.top() >= top && f.bottom() <= bottom;
            top = std::min(top, f.top());
            bottom = std::max(bottom, f.bottom());
        } else {
            top = f.top();
            bottom = f.bottom();
        }
    }
    return hidden;
}

void PaintBar(QPainter& painter, const QRect& f, int d, const QColor& fill, const QColor& outline)
{
    const std::array<QPoint, 4> side{QPoint(f.right(), f.top()), QPoint(f.right() + d, f.top() - d),
                                     QPoint(f.right() + d, f.bottom() - d),
                                     QPoint(f.right(), f.bottom())};
    painter.setBrush(Darkened(fill, chart_style::kSideFaceDarkening));
    painter.drawConvexPolygon(side.data(), static_cast<int>(side.size()));

    const std::array<QPoint, 4> top{QPoint(f.left(), f.top()), QPoint(f.left() + d, f.top() - d),
                                    QPoint(f.right() + d, f.top() - d), QPoint(f.right(), f.top())};
    painter.setBrush(Darkened(fill, chart_style::kTopFaceDarkening));
    painter.drawConvexPolygon(top.data(), static_cast<int>(top.size()));

    FillOutlinedRect(painter, f, fill, outline);
}

} // namespace

void PaintBars(QPainter& painter, const ChartLayout& layout, const TBarSeries& series,
               const std::vector<BarFace>& bars, const TChartWalls& walls, const QPalette& palette)
{
    if (bars.empty()) {
        return;
    }
    const QRect front = layout.front;
    painter.save();
    // Bars end at the plot box; a zoomed view cuts them there.
    painter.setClipRect(QRect(QPoint(front.left(), front.top() - layout.depth),
                              QPoint(front.right() + layout.depth, front.bottom())));
    const QColor outline =
        LegibleColour(RgbColor(colour::clBlack), WallFace(walls.Back, palette), kLineContrast);
    painter.setPen(QPen(outline, 1));
    const std::vector<bool> hidden = HiddenBars(bars);
    TColor lastColour = colour::clTeeColor;
    QColor fill;
    for (std::size_t k = 0; k < bars.size(); ++k) {
        if (hidden[k]) {
            continue;
        }
        const TColor value = series.ValueColor(bars[k].index);
        if (value != lastColour || !fill.isValid()) {
            fill = ColorToQColor(value, palette);
            lastColour = value;
        }
        PaintBar(painter, bars[k].front, layout.depth, fill, outline);
    }
    painter.restore();
}
