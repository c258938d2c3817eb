#include "ChartLayout.h"

#include "ChartStyle.h"
#include "TBarSeries.h"
#include "TextMeasure.h"
#include "ValueFormat.h"

#include <algorithm>
#include <cmath>

namespace cs = chart_style;

namespace {

// Neither scale follows data while the series are empty; this keeps both axes readable.
constexpr ChartView kEmptyView{0, 10, 0, 10};
// The value format shows three decimals: finer label steps would repeat labels.
constexpr double kFinestStep = 0.001;

int Percent(int length, int percent)
{
    return static_cast<int>(std::lround(length * percent / 100.0));
}

struct DataExtent
{
    bool empty = true;
    int pointCount = 0;
    double minY = 0;
    double maxY = 0;
    int markRise = 0; // pixels a mark needs beyond the end of its bar
    bool positiveMarks = false;
    bool negativeMarks = false;
};

DataExtent MeasureData(const std::vector<std::unique_ptr<TBarSeries>>* series,
                       const TextMeasure& text)
{
    DataExtent extent;
    if (series == nullptr) {
        return extent;
    }
    for (const auto& s : *series) {
        if (s->Count() == 0) {
            continue;
        }
        extent.minY = extent.empty ? s->MinYValue() : std::min(extent.minY, s->MinYValue());
        extent.maxY = extent.empty ? s->MaxYValue() : std::max(extent.maxY, s->MaxYValue());
        extent.empty = false;
        extent.pointCount = std::max(extent.pointCount, s->Count());
        if (s->MarksVisible()) {
            const int rise = s->MarksArrowLength() + text.Height() + 2 * cs::kMarkPaddingY;
            extent.markRise = std::max(extent.markRise, rise);
            extent.positiveMarks = extent.positiveMarks || s->MaxYValue() > 0;
            extent.negativeMarks = extent.negativeMarks || s->MinYValue() < 0;
        }
    }
    return extent;
}

ChartView AutomaticView(const DataExtent& data)
{
    if (data.empty) {
        return kEmptyView;
    }
    // Each bar takes the whole space of its position, so half a position is kept either side.
    ChartView view{-0.5, data.pointCount - 0.5, std::min(0.0, data.minY), std::max(0.0, data.maxY)};
    if (view.yMax == view.yMin) {
        view.yMax = view.yMin + 1;
    }
    return view;
}

std::vector<AxisLabel> MakeLabels(const AxisScale& scale, double step, const TextMeasure& text)
{
    std::vector<AxisLabel> labels;
    const double lo = std::min(scale.Min(), scale.Max());
    const double hi = std::max(scale.Min(), scale.Max());
    for (const double value : TickValues(lo, hi, step)) {
        AxisLabel label;
        label.value = value;
        label.pixel = static_cast<int>(std::lround(scale.ToPixel(value)));
        label.text = FormatValue(value);
        label.width = text.Width(label.text);
        labels.push_back(std::move(label));
    }
    return labels;
}

AxisLayout VerticalAxis(const AxisScale& scale, int length, const TextMeasure& text)
{
    AxisLayout axis;
    axis.scale = scale;
    const double span = std::fabs(scale.Max() - scale.Min());
    axis.step = LabelStep(span, length, text.Height() + cs::kVerticalLabelSpacing, kFinestStep);
    axis.labels = MakeLabels(scale, axis.step, text);
    return axis;
}

// Labels must not overlap, but their widths depend on the step: widen until they fit.
AxisLayout HorizontalAxis(const AxisScale& scale, int length, double minStep,
                          const TextMeasure& text)
{
    AxisLayout axis;
    axis.scale = scale;
    const double span = std::fabs(scale.Max() - scale.Min());
    int widest =
        std::max(text.Width(FormatValue(scale.Min())), text.Width(FormatValue(scale.Max())));
    for (int attempt = 0; attempt < 4; ++attempt) {
        axis.step = LabelStep(span, length, widest + cs::kHorizontalLabelSpacing, minStep);
        axis.labels = MakeLabels(scale, axis.step, text);
        int measured = 0;
        for (const auto& label : axis.labels) {
            measured = std::max(measured, label.width);
        }
        if (measured <= widest) {
            break;
        }
        widest = measured;
    }
    return axis;
}

// The chart's bounds less their margins: where the title, the legend and the plot go.
QRect InsideMargins(const QRect& bounds)
{
    const int w = bounds.width();
    const int h = bounds.height();
    return bounds.adjusted(Percent(w, cs::kMarginLeftPercent), Percent(h, cs::kMarginTopPercent),
                           -Percent(w, cs::kMarginRightPercent),
                           -Percent(h, cs::kMarginBottomPercent));
}

// The title, a line of text at the top; returns where the space below it begins.
int PlaceTitle(ChartLayout& layout, const QRect& inner, const QString& title,
               const TextMeasure& text)
{
    if (title.isEmpty()) {
        return inner.top();
    }
    layout.title = QRect(inner.left(), inner.top(), inner.width(), text.Height());
    return layout.title.bottom() + 1 + cs::kTitleGap;
}

// The legend, at the right below the top margin, as wide as its widest text needs.
void PlaceLegend(ChartLayout& layout, const QRect& inner, const std::vector<LegendItem>& items,
                 const TextMeasure& text)
{
    if (items.empty()) {
        return;
    }
    int textWidth = 0;
    for (const auto& item : items) {
        textWidth = std::max(textWidth, text.Width(item.text));
    }
    const int fixed = 2 * cs::kLegendPaddingX + cs::kLegendTextGap + textWidth;
    // The colour box takes its percentage of the legend's whole width.
    int swatch = static_cast<int>(
        std::lround(fixed * cs::kLegendColorWidthPercent / (100.0 - cs::kLegendColorWidthPercent)));
    swatch = std::max(swatch, cs::kLegendMinSwatchWidth);
    layout.legendSwatchWidth = swatch;
    layout.legendRowHeight = text.Height() + cs::kLegendRowExtra;
    const int width = fixed + swatch;
    const int height =
        static_cast<int>(items.size()) * layout.legendRowHeight + 2 * cs::kLegendPaddingY;
    const int right = inner.right() - cs::kLegendShadowSize;
    const int top = layout.bounds.top() + Percent(layout.bounds.height(), cs::kLegendTopPercent);
    layout.legend = QRect(right - width + 1, top, width, height);
}

// What the plot box may take once the title and the legend have their places: its front
// plane's top and bottom, the right end of its back plane, and its depth.
struct PlotBox
{
    int left = 0; // where the vertical axis' labels begin
    int top = 0;
    int right = 0;
    int bottom = 0;
    int depth = 0;
};

PlotBox PlacePlotBox(ChartLayout& layout, const QRect& inner, int areaTop, const TextMeasure& text)
{
    PlotBox box;
    box.left = inner.left();
    box.right = layout.legend.isNull() ? inner.right() : layout.legend.left() - cs::kLegendPlotGap;
    box.bottom =
        inner.bottom() - (cs::kAxisWidth / 2 + cs::kTickLength + cs::kAxisLabelGap + text.Height());
    const int areaWidth = std::max(0, box.right - box.left);
    const int areaHeight = std::max(0, box.bottom - areaTop);
    box.depth = Percent(std::min(areaWidth, areaHeight), cs::kDepthPercent);
    box.top = std::min(areaTop + box.depth, box.bottom - 1);
    layout.depth = box.depth;
    return box;
}

// The vertical axis along the front plane's height. Automatic scales leave room for the marks
// of the highest and lowest bars.
void PlaceVerticalAxis(ChartLayout& layout, const PlotBox& box, const ChartView& wanted,
                       bool automatic, const DataExtent& data, const TextMeasure& text)
{
    int topReserve = 0;
    int bottomReserve = 0;
    if (automatic && data.positiveMarks) {
        topReserve = std::max(0, box.depth / 2 + data.markRise - box.depth);
    }
    if (automatic && data.negativeMarks) {
        bottomReserve = data.markRise;
    }
    if (box.bottom - bottomReserve - (box.top + topReserve) < 2) {
        topReserve = 0;
        bottomReserve = 0;
    }
    const AxisScale yScale(wanted.yMin, wanted.yMax, box.bottom - bottomReserve,
                           box.top + topReserve);
    layout.y = VerticalAxis(yScale, std::max(1, box.bottom - box.top), text);
}

// The front plane: right of the vertical axis' widest label, and `depth` short of the right
// end, where the back plane ends.
void PlaceFront(ChartLayout& layout, const PlotBox& box)
{
    int labelWidth = 0;
    for (const auto& label : layout.y.labels) {
        labelWidth = std::max(labelWidth, label.width);
    }
    const int left =
        box.left + labelWidth + cs::kAxisLabelGap + cs::kTickLength + cs::kAxisWidth / 2;
    const int right = std::max(left + 1, box.right - box.depth);
    layout.front = QRect(QPoint(left, box.top), QPoint(right, box.bottom));
}

// The horizontal axis along the front plane's width, and the view both axes show.
void PlaceHorizontalAxis(ChartLayout& layout, const ChartView& wanted, bool automatic,
                         const DataExtent& data, const TextMeasure& text)
{
    const int left = layout.front.left();
    const int right = layout.front.right();
    const AxisScale xScale(wanted.xMin, wanted.xMax, left, right);
    // Bars stand at whole positions: while the scale follows them, label whole positions only.
    const double xMinStep = automatic && !data.empty ? 1.0 : kFinestStep;
    layout.x = HorizontalAxis(xScale, right - left, xMinStep, text);

    const AxisScale& yScale = layout.y.scale;
    layout.view = {xScale.FromPixel(left), xScale.FromPixel(right),
                   yScale.FromPixel(layout.front.bottom()), yScale.FromPixel(layout.front.top())};
}

} // namespace

ChartLayout ComputeLayout(const QRect& bounds, const ChartContent& content, const TextMeasure& text)
{
    ChartLayout layout;
    layout.bounds = bounds;
    const QRect inner = InsideMargins(bounds);
    const int areaTop = PlaceTitle(layout, inner, content.title, text);
    PlaceLegend(layout, inner, content.legend, text);
    const PlotBox box = PlacePlotBox(layout, inner, areaTop, text);

    const DataExtent data = MeasureData(content.series, text);
    const bool automatic = !content.manualView.has_value();
    const ChartView wanted = automatic ? AutomaticView(data) : *content.manualView;
    PlaceVerticalAxis(layout, box, wanted, automatic, data, text);
    PlaceFront(layout, box);
    PlaceHorizontalAxis(layout, wanted, automatic, data, text);
    return layout;
}
