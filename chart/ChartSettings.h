#pragma once

#include "TColor.h"

#include <QString>

enum class TBrushStyle
{
    bsSolid,
    bsClear,
};

// One wall of the chart's three-dimensional box: a filled plane outlined by a 1 pixel pen.
struct TChartWall
{
    TColor Color = colour::clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

enum class TChartListOrder
{
    loNone,
    loAscending,
};

// Name and ordering of one list of point values. Points are only ever appended at the next X
// position, so both orders keep them as they come; neither setting changes the drawing.
struct TChartValueList
{
    QString Name;
    TChartListOrder Order = TChartListOrder::loNone;
};

struct TChartWalls
{
    TChartWall Left{colour::clPaleYellow, TBrushStyle::bsSolid};
    TChartWall Bottom{colour::clWhite, TBrushStyle::bsSolid};
    TChartWall Back{colour::clWhite, TBrushStyle::bsSolid};
};
