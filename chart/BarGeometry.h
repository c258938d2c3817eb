#pragma once

#include <QRect>
#include <vector>

class TBarSeries;
struct ChartLayout;

// The front face of one bar in whole pixels, outline included, and the point it shows.
struct BarFace
{
    int index = 0;
    QRect front;
    // The end of the bar away from the origin is its top (false for bars below the origin).
    bool rising = true;
};

// Front faces of the bars of `series` that reach into the plot, in point order. With several
// series the bars of one position stand side by side, series `seriesIndex` of `seriesCount`.
std::vector<BarFace> LayOutBars(const ChartLayout& layout, const TBarSeries& series,
                                int seriesIndex, int seriesCount);
