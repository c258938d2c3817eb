#pragma once

class QPainter;
class QPalette;
struct ChartLayout;
struct TChartWalls;

// The back wall, the left wall and the floor of the plot box, each outlined by a 1 pixel black
// pen, and the dotted grey grid that runs over them at every axis label. Outline and grid
// lighten on a wall too dark for them, such as a clear one over a dark background.
void PaintWalls(QPainter& painter, const ChartLayout& layout, const TChartWalls& walls,
                const QPalette& palette);
