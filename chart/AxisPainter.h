#pragma once

class QPainter;
class QPalette;
class TextMeasure;
struct ChartLayout;

// The left and bottom axes: 2 pixel lines along the front plane, major and minor ticks, and
// the value labels, in black, or a light grey where the chart's background is too dark for it.
void PaintAxes(QPainter& painter, const ChartLayout& layout, const TextMeasure& text,
               const QPalette& palette);
