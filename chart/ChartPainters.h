#pragma once

#include "BarGeometry.h"
#include "ChartLayout.h"

#include <QString>
#include <vector>

class QColor;
class QPainter;
class QPalette;
class QRect;
class TBarSeries;
class TextMeasure;
struct TChartWall;
struct TChartWalls;

// The painters of one rendering, in the order TChart::Render calls them: each draws over what
// the ones before it drew. All of them take their places from the rendering's ChartLayout.

// The chart's background in the button-face colour inside a raised 1 pixel bevel.
void PaintBackground(QPainter& painter, const QRect& bounds, const QPalette& palette);

// The title in blue, centred in `rect`, without frame or background; on a background too dark
// for blue text, a lighter blue.
void PaintTitle(QPainter& painter, const QRect& rect, const QString& title, const TextMeasure& text,
                const QPalette& palette);

// The back wall, the left wall and the floor of the plot box, each outlined by a 1 pixel black
// pen, and the dotted grey grid that runs over them at every axis label. Outline and grid
// lighten on a wall too dark for them, such as a clear one over a dark background.
void PaintWalls(QPainter& painter, const ChartLayout& layout, const TChartWalls& walls,
                const QPalette& palette);

// What a wall shows: its colour, or the chart's background through a clear wall.
QColor WallFace(const TChartWall& wall, const QPalette& palette);

// The left and bottom axes: 2 pixel lines along the front plane, major and minor ticks, and
// the value labels, in black, or a light grey where the chart's background is too dark for it.
void PaintAxes(QPainter& painter, const ChartLayout& layout, const TextMeasure& text,
               const QPalette& palette);

// The bars of one series in point order, each filled with its point's colour and outlined in
// black, its top and right side faces darker. Bars entirely hidden by later ones are skipped.
// Where the back wall behind them is too dark for a black outline to stand out, the outline
// lightens: the bars keep their own colours, their outline tells them from the wall.
void PaintBars(QPainter& painter, const ChartLayout& layout, const TBarSeries& series,
               const std::vector<BarFace>& bars, const TChartWalls& walls, const QPalette& palette);

// A mark over each bar of one series, drawn once every series' bars are: a pale yellow box with
// a black frame showing the point's mark text, standing the series' arrow length beyond the end
// of the bar and joined to it by a white line. Marks are not clipped to the plot. Those that
// later marks would hide entirely are skipped, which keeps dense series cheap.
void PaintMarks(QPainter& painter, const ChartLayout& layout, const TBarSeries& series,
                const std::vector<BarFace>& bars, const TextMeasure& text);

// The legend, last and on top: a white box with a black frame and a black shadow, one row per
// item with a small box in the item's colour and its text.
void PaintLegend(QPainter& painter, const ChartLayout& layout, const std::vector<LegendItem>& items,
                 const TextMeasure& text);
