#pragma once

#include "BarGeometry.h"

#include <vector>

class QPainter;
class TBarSeries;
class TextMeasure;
struct ChartLayout;

// A mark over each bar: a pale yellow box with a black frame showing the point's mark text,
// standing the series' arrow length beyond the end of the bar and joined to it by a white
// line. Marks are not clipped to the plot. Those that later marks would hide entirely are
// skipped, which keeps dense series cheap.
void PaintMarks(QPainter& painter, const ChartLayout& layout, const TBarSeries& series,
                const std::vector<BarFace>& bars, const TextMeasure& text);
