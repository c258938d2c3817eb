#pragma once

#include "AxisScale.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TBarSeries;
class TextMeasure;

// The values shown at the edges of the plot's front plane.
struct ChartView
{
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;

    friend bool operator==(const ChartView&, const ChartView&) = default;
};

struct LegendItem
{
    QColor colour;
    QString text;
};

struct AxisLabel
{
    double value = 0;
    int pixel = 0;
    QString text;
    int width = 0;
};

struct AxisLayout
{
    AxisScale scale;
    double step = 1;
    std::vector<AxisLabel> labels;
};

// Where everything of one rendering goes. The plot is a box seen from the front, above and
// right: `front` is its front plane, its back plane is `front` moved by `depth` to the right
// and `depth` up, and the bars fill the box from front to back.
struct ChartLayout
{
    QRect bounds;
    QRect title;
    QRect legend;
    int legendRowHeight = 0;
    int legendSwatchWidth = 0;
    QRect front;
    int depth = 0;
    AxisLayout x;
    AxisLayout y;
    ChartView view;

    QRect Back() const { return front.translated(depth, -depth); }
};

struct ChartContent
{
    QString title;
    const std::vector<std::unique_ptr<TBarSeries>>* series = nullptr;
    std::vector<LegendItem> legend;
    // Set while the user has zoomed or panned; otherwise both axes follow the data.
    std::optional<ChartView> manualView;
};

ChartLayout ComputeLayout(const QRect& bounds, const ChartContent& content,
                          const TextMeasure& text);
