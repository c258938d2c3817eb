#pragma once

class QPainter;
class TextMeasure;
struct ChartLayout;

// The left and bottom axes: 2 pixel lines along the front plane, major and minor ticks, and
// the value labels.
void PaintAxes(QPainter& painter, const ChartLayout& layout, const TextMeasure& text);
