#include "ChartAccessible.h"

#include "TChart.h"

namespace {

QAccessibleInterface* CreateChartAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TChart")) {
        if (auto* chart = qobject_cast<TChart*>(object)) {
            return new ChartAccessible(chart);
        }
    }
    return nullptr;
}

} // namespace

ChartAccessible::ChartAccessible(TChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

QString ChartAccessible::text(QAccessible::Text t) const
{
    // A name or description given to the widget itself wins, as for Qt's own widgets.
    switch (t) {
    case QAccessible::Name:
        return widget()->accessibleName().isEmpty() ? Chart()->TitleText()
                                                    : widget()->accessibleName();
    case QAccessible::Description:
        return widget()->accessibleDescription().isEmpty() ? Chart()->Summary()
                                                           : widget()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

const TChart* ChartAccessible::Chart() const
{
    return static_cast<const TChart*>(widget());
}

void InstallChartAccessibility()
{
    // The factory list keeps duplicates, so take out an earlier copy first.
    QAccessible::removeFactory(CreateChartAccessible);
    QAccessible::installFactory(CreateChartAccessible);
}
