#include "ChartLayout.h"
#include "ChartPainters.h"
#include "ChartStyle.h"
#include "Contrast.h"
#include "TColor.h"
#include "TextMeasure.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace cs = chart_style;

namespace {

// Positions of the minor ticks: kMinorTickCount between neighbouring labels, also beyond the
// first and last label as far as the axis reaches.
template <class Visit> void ForEachMinorTick(const AxisLayout& axis, Visit visit)
{
    if (!(axis.step > 0)) {
        return;
    }
    const double lo = std::min(axis.scale.Min(), axis.scale.Max());
    const double hi = std::max(axis.scale.Min(), axis.scale.Max());
    const double minor = axis.step / (cs::kMinorTickCount + 1);
    if ((hi - lo) / minor > 4000) {
        return;
    }
    const double first = std::floor(lo / axis.step) * axis.step;
    for (double major = first; major <= hi; major += axis.step) {
        for (int k = 1; k <= cs::kMinorTickCount; ++k) {
            const double value = major + k * minor;
            if (value >= lo && value <= hi) {
                visit(static_cast<int>(std::lround(axis.scale.ToPixel(value))));
            }
        }
    }
}

} // namespace

void PaintAxes(QPainter& painter, const ChartLayout& layout, const TextMeasure& text,
               const QPalette& palette)
{
    const QRect front = layout.front;
    // Lines, ticks and labels all stand on the chart's background; one colour legible as text
    // serves them all.
    const QColor ink =
        LegibleColour(RgbColor(colour::clBlack), ColorToQColor(colour::clBtnFace, palette),
                      kTextContrast, kTextContrastAim);
    const int axisLeft = front.left() - cs::kAxisWidth / 2;

    // Left axis: the line just covers the left wall's front edge, ticks point outwards.
    painter.fillRect(QRect(axisLeft, front.top(), cs::kAxisWidth, front.height()), ink);
    const int majorLeft = axisLeft - cs::kTickLength;
    for (const auto& label : layout.y.labels) {
        painter.fillRect(QRect(majorLeft, label.pixel, cs::kTickLength, 1), ink);
    }
    ForEachMinorTick(layout.y, [&](int y) {
        painter.fillRect(QRect(axisLeft - cs::kMinorTickLength, y, cs::kMinorTickLength, 1), ink);
    });

    // Bottom axis along the floor's front edge.
    const int axisTop = front.bottom();
    painter.fillRect(QRect(axisLeft, axisTop, front.right() - axisLeft + 1, cs::kAxisWidth), ink);
    const int tickTop = axisTop + cs::kAxisWidth;
    for (const auto& label : layout.x.labels) {
        painter.fillRect(QRect(label.pixel, tickTop, 1, cs::kTickLength), ink);
    }
    ForEachMinorTick(layout.x, [&](int x) {
        painter.fillRect(QRect(x, tickTop, 1, cs::kMinorTickLength), ink);
    });

    painter.setFont(text.Font());
    painter.setPen(ink);
    const int labelRight = majorLeft - cs::kAxisLabelGap;
    const int centring = text.Ascent() - text.Height() / 2;
    for (const auto& label : layout.y.labels) {
        painter.drawText(QPoint(labelRight - label.width, label.pixel + centring), label.text);
    }
    const int baseline = tickTop + cs::kTickLength + cs::kAxisLabelGap + text.Ascent();
    for (const auto& label : layout.x.labels) {
        painter.drawText(QPoint(label.pixel - label.width / 2, baseline), label.text);
    }
}
