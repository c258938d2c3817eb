#pragma once

#include "ChartSettings.h"
#include "TColor.h"

#include <QString>
#include <vector>

class TChart;

// A series of vertical bars, owned by its chart. Changes only tell the chart, which repaints
// and tells screen readers later.
class TBarSeries
{
public:
    explicit TBarSeries(TChart* chart);

    // Removes every point; the next point appended gets X position 0.
    void Clear();
    // Appends a point at X = number of points held and returns its index, which equals its X.
    // `colour` is stored with the point; clTeeColor leaves it to the series colour.
    int AddY(double value, const QString& label = {}, TColor colour = colour::clTeeColor);

    int Count() const { return static_cast<int>(points_.size()); }
    double XValue(int index) const { return points_.at(Index(index)).x; }
    double YValue(int index) const { return points_.at(Index(index)).y; }
    QString Label(int index) const { return points_.at(Index(index)).label; }
    // The colour the point is drawn in: its own, or the series colour when it has none.
    TColor ValueColor(int index) const;
    // What the point's mark shows: its label, or its value in the value format.
    const QString& MarkText(int index) const { return points_.at(Index(index)).markText; }

    // Extent of the finite values; 0 and 0 while there are none.
    double MinYValue() const { return minY_; }
    double MaxYValue() const { return maxY_; }

    TColor SeriesColor() const { return seriesColor_; }
    void SetSeriesColor(TColor value);
    QString Title() const { return title_; }
    void SetTitle(const QString& value);
    bool MarksVisible() const { return marksVisible_; }
    void SetMarksVisible(bool value);
    int MarksArrowLength() const { return marksArrowLength_; }
    void SetMarksArrowLength(int value);
    int BarWidthPercent() const { return barWidthPercent_; }
    void SetBarWidthPercent(int value);

    TChartValueList& XValues() { return xValues_; }
    TChartValueList& YValues() { return yValues_; }

private:
    struct Point
    {
        double x;
        double y;
        QString label;
        TColor colour;
        QString markText;
    };

    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    void Changed();

    TChart* chart_;
    std::vector<Point> points_;
    int finiteCount_ = 0;
    double minY_ = 0;
    double maxY_ = 0;
    TColor seriesColor_ = colour::clRed;
    QString title_;
    bool marksVisible_ = true;
    int marksArrowLength_ = 20;
    int barWidthPercent_ = 70;
    TChartValueList xValues_{QStringLiteral("X"), TChartListOrder::loAscending};
    TChartValueList yValues_{QStringLiteral("Bar"), TChartListOrder::loNone};
};
