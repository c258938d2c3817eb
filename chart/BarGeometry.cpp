/*
 * Turns the points of a series into pixel rectangles, using the layout's two scales. Horizontally
 * a bar takes its share of the slot around its point; vertically it spans from the pixel of value
 * 0 to that of its own value. Points out of view or without a finite value are dropped, so the
 * result can be shorter than the series.
 */
#include "BarGeometry.h"

#include "ChartLayout.h"
#include "TBarSeries.h"

#include <algorithm>
#include <cmath>

namespace {

int Round(double pixel)
{
    // Far outside the plot nothing is drawn: keep the numbers well inside int.
    return static_cast<int>(std::lround(std::clamp(pixel, -1e6, 1e6)));
}

} // namespace

std::vector<BarFace> LayOutBars(const ChartLayout& layout, const TBarSeries& series,
                                int seriesIndex, int seriesCount)
{
    std::vector<BarFace> bars;
    const AxisScale& x = layout.x.scale;
    const AxisScale& y = layout.y.scale;
    const double slot = std::fabs(x.PixelsPerUnit());
    const double groupWidth = slot * series.BarWidthPercent() / 100.0;
    const double width = groupWidth / std::max(1, seriesCount);
    // With a slot of 40 pixels, 70 percent width and two series, the group is 28 wide, each bar
    // 14, and the offsets are -14 and 0.
    const double offset = -groupWidth / 2 + seriesIndex * width;
    const int origin = Round(y.ToPixel(0));
    const int visibleLeft = layout.front.left() - layout.depth;
    const int visibleRight = layout.front.right() + layout.depth;

    bars.reserve(static_cast<std::size_t>(series.Count()));
    for (int i = 0; i < series.Count(); ++i) {
        const double start = x.ToPixel(series.XValue(i)) + offset;
        const int left = Round(start);
        // A bar narrower than a pixel still shows as one pixel column.
        const int right = std::max(left, Round(start + width));
        if (right < visibleLeft || left > visibleRight) {
            continue;
        }
        if (!std::isfinite(series.YValue(i))) {
            continue;
        }
        const int end = Round(y.ToPixel(series.YValue(i)));
        BarFace bar;
        // Keeps the link to the point, since skipped points make positions in the result differ
        // from those in the series.
        bar.index = i;
        bar.rising = series.YValue(i) >= 0;
        // Pixels grow downwards, so min is the top for either sign; both corners are included,
        // which leaves a zero value one pixel high.
        bar.front =
            QRect(QPoint(left, std::min(origin, end)), QPoint(right, std::max(origin, end)));
        bars.push_back(bar);
    }
    return bars;
}
