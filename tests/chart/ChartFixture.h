#pragma once

#include "TBarSeries.h"
#include "TChart.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>

// The chart window's chart size and the colours the chart tests look for.
constexpr QSize kChartSize(537, 250);
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kGrey = 0x808080;
constexpr QRgb kPaleYellow = 0xFFFF80;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;

// A chart set up as the chart window sets up its own.
struct ChartFixture
{
    TChart chart;
    TBarSeries* series;

    explicit ChartFixture(const QList<double>& values = {}, TColor colour = colour::clBlue)
    {
        chart.resize(kChartSize);
        chart.SetTitleText(QStringLiteral("TChart"));
        chart.SetBackWall({colour::clWhite, TBrushStyle::bsClear});
        series = chart.AddSeries();
        series->SetMarksVisible(true);
        series->SetMarksArrowLength(20);
        series->SetSeriesColor(colour::clRed);
        for (const double v : values)
            series->AddY(v, QString(), colour);
    }

    QImage Render(qreal ratio = 1) const { return chart.RenderToImage(kChartSize, ratio); }
};
