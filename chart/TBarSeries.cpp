#include "TBarSeries.h"

#include "TChart.h"
#include "ValueFormat.h"

#include <algorithm>
#include <cmath>

TBarSeries::TBarSeries(TChart* chart) : chart_(chart) {}

void TBarSeries::Clear()
{
    points_.clear();
    finiteCount_ = 0;
    minY_ = 0;
    maxY_ = 0;
    Changed();
}

int TBarSeries::AddY(double value, const QString& label, TColor colour)
{
    const int index = Count();
    // The mark text is kept with the point: painting a large series then formats nothing.
    points_.push_back({static_cast<double>(index), value, label, colour,
                       label.isEmpty() ? FormatValue(value) : label});
    // A value that is no number has no bar and must not stretch the scale to infinity.
    if (std::isfinite(value)) {
        minY_ = finiteCount_ == 0 ? value : std::min(minY_, value);
        maxY_ = finiteCount_ == 0 ? value : std::max(maxY_, value);
        ++finiteCount_;
    }
    Changed();
    return index;
}

TColor TBarSeries::ValueColor(int index) const
{
    const TColor own = points_.at(Index(index)).colour;
    return own == colour::clTeeColor ? seriesColor_ : own;
}

void TBarSeries::SetSeriesColor(TColor value)
{
    seriesColor_ = value;
    Changed();
}

void TBarSeries::SetTitle(const QString& value)
{
    title_ = value;
    Changed();
}

void TBarSeries::SetMarksVisible(bool value)
{
    marksVisible_ = value;
    Changed();
}

void TBarSeries::SetMarksArrowLength(int value)
{
    marksArrowLength_ = value;
    Changed();
}

void TBarSeries::SetBarWidthPercent(int value)
{
    barWidthPercent_ = std::clamp(value, 1, 100);
    Changed();
}

void TBarSeries::Changed()
{
    if (chart_ != nullptr) {
        chart_->SeriesChanged();
    }
}
