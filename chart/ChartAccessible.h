#pragma once

#include <QAccessibleWidget>

class TChart;

// What a screen reader learns of a chart: the role Chart, the title as its name and a text
// summary of the bars as its description, read afresh whenever it is asked for.
class ChartAccessible final : public QAccessibleWidget
{
public:
    explicit ChartAccessible(TChart* chart);

    QString text(QAccessible::Text t) const override;

private:
    const TChart* Chart() const;
};

// Makes QAccessible hand out a ChartAccessible for every chart; installing it again is harmless.
void InstallChartAccessibility();
