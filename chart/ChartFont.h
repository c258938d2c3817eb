#pragma once

#include <QColor>
#include <QFont>

// The chart's texts are "Arial" 8 points, through the program's font substitutes (Liberation Sans
// has Arial's metrics). The size is given in pixels (8 points at 96 dpi) so that every paint
// device, whatever its resolution, lays the chart out alike; device pixel ratios still scale it.
QFont ChartTextFont();
