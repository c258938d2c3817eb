#pragma once

#include "ChartLayout.h"

#include <vector>

class QPainter;
class TextMeasure;

// The legend: a white box with a black frame and a black shadow, one row per item with a
// small box in the item's colour and its text.
void PaintLegend(QPainter& painter, const ChartLayout& layout, const std::vector<LegendItem>& items,
                 const TextMeasure& text);
