#pragma once

#include "BarGeometry.h"

#include <vector>

class QPainter;
class QPalette;
class TBarSeries;
struct ChartLayout;

// Draws the bars in point order, each filled with its point's colour and outlined in black,
// its top and right side faces darker. Bars entirely hidden by later ones are skipped.
void PaintBars(QPainter& painter, const ChartLayout& layout, const TBarSeries& series,
               const std::vector<BarFace>& bars, const QPalette& palette);
