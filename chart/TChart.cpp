#include "TChart.h"

#include "AxisPainter.h"
#include "BarPainter.h"
#include "ChartAccessible.h"
#include "ChartFont.h"
#include "ChartStyle.h"
#include "Contrast.h"
#include "FramePainter.h"
#include "LegendPainter.h"
#include "MarkPainter.h"
#include "ValueFormat.h"
#include "WallPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// Enough values for a spoken summary; the rest is only counted.
constexpr int kSummaryValues = 20;

QString SeriesSummary(const TBarSeries& series)
{
    const int count = series.Count();
    QString text = count == 1 ? QStringLiteral("1 bar") : QStringLiteral("%1 bars").arg(count);
    if (count == 0) {
        return text;
    }
    QStringList values;
    for (int i = 0; i < std::min(count, kSummaryValues); ++i) {
        values << FormatValue(series.YValue(i));
    }
    if (count > kSummaryValues) {
        values << QStringLiteral("…");
    }
    return text + QStringLiteral(": ") + values.join(QStringLiteral(", "));
}

} // namespace

TChart::TChart(QWidget* parent) : QWidget(parent), text_(ChartTextFont())
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallChartAccessibility();
}

TChart::~TChart() = default;

TBarSeries* TChart::Series(int index) const
{
    if (index < 0 || index >= SeriesCount()) {
        return nullptr;
    }
    return series_[static_cast<std::size_t>(index)].get();
}

TBarSeries* TChart::AddSeries()
{
    series_.push_back(std::make_unique<TBarSeries>(this));
    SeriesChanged();
    return series_.back().get();
}

void TChart::SetTitleText(const QString& text)
{
    title_ = text;
    update();
    AccessibleTextChanged(QAccessible::NameChanged);
}

void TChart::SetBackWall(TChartWall wall)
{
    walls_.Back = wall;
    update();
}

void TChart::UndoZoom()
{
    zoom_.Undo();
    update();
}

std::vector<LegendItem> TChart::LegendItems() const
{
    std::vector<LegendItem> items;
    const int rows = chart_style::kLegendMaxRows;
    if (series_.size() == 1) {
        // One series: the legend lists its points, value first, then the label.
        const TBarSeries& s = *series_.front();
        for (int i = 0; i < std::min(s.Count(), rows); ++i) {
            items.push_back({ColorToQColor(s.ValueColor(i), palette()),
                             FormatValue(s.YValue(i)) + u' ' + s.Label(i)});
        }
        return items;
    }
    for (int i = 0; i < std::min(SeriesCount(), rows); ++i) {
        const TBarSeries& s = *series_[static_cast<std::size_t>(i)];
        const QString title =
            s.Title().isEmpty() ? QStringLiteral("Series%1").arg(i + 1) : s.Title();
        items.push_back({ColorToQColor(s.SeriesColor(), palette()), title});
    }
    return items;
}

ChartContent TChart::Content() const
{
    ChartContent content;
    content.title = title_;
    content.series = &series_;
    content.legend = LegendItems();
    content.manualView = zoom_.ManualView();
    return content;
}

void TChart::Render(QPainter& painter, const QRect& bounds) const
{
    if (bounds.isEmpty()) {
        return;
    }
    const ChartContent content = Content();
    const ChartLayout layout = ComputeLayout(bounds, content, text_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(bounds);
    PaintBackground(painter, bounds, palette());
    PaintTitle(painter, layout.title, title_, text_, palette());
    PaintWalls(painter, layout, walls_, palette());
    PaintAxes(painter, layout, text_, palette());
    const int count = SeriesCount();
    std::vector<std::vector<BarFace>> bars;
    bars.reserve(series_.size());
    for (int i = 0; i < count; ++i) {
        bars.push_back(LayOutBars(layout, *series_[static_cast<std::size_t>(i)], i, count));
        PaintBars(painter, layout, *series_[static_cast<std::size_t>(i)], bars.back(), palette());
    }
    // Marks stay above every series' bars.
    for (int i = 0; i < count; ++i) {
        PaintMarks(painter, layout, *series_[static_cast<std::size_t>(i)],
                   bars[static_cast<std::size_t>(i)], text_);
    }
    PaintLegend(painter, layout, content.legend, text_);
    painter.restore();
}

QImage TChart::RenderToImage(QSize size, qreal devicePixelRatio) const
{
    QImage image((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    Render(painter, QRect(QPoint(0, 0), size));
    return image;
}

QString TChart::Summary() const
{
    if (series_.size() == 1) {
        return SeriesSummary(*series_.front());
    }
    QStringList parts;
    for (int i = 0; i < SeriesCount(); ++i) {
        const TBarSeries& s = *series_[static_cast<std::size_t>(i)];
        const QString title =
            s.Title().isEmpty() ? QStringLiteral("Series%1").arg(i + 1) : s.Title();
        parts << title + QStringLiteral(": ") + SeriesSummary(s);
    }
    return parts.join(QStringLiteral("; "));
}

void TChart::SeriesChanged()
{
    update();
    AccessibleTextChanged(QAccessible::DescriptionChanged);
}

void TChart::AccessibleTextChanged(QAccessible::Event what)
{
    const bool sendScheduled = nameChangePending_ || descriptionChangePending_;
    (what == QAccessible::NameChanged ? nameChangePending_ : descriptionChangePending_) = true;
    if (!sendScheduled) {
        QMetaObject::invokeMethod(this, &TChart::SendAccessibleChanges, Qt::QueuedConnection);
    }
}

void TChart::SendAccessibleChanges()
{
    if (std::exchange(nameChangePending_, false)) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (std::exchange(descriptionChangePending_, false)) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TChart::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Render(painter, rect());
    if (const auto band = zoom_.RubberBand()) {
        painter.setPen(QPen(
            LegibleColour(Qt::black, ColorToQColor(colour::clBtnFace, palette()), kLineContrast), 1,
            Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*band);
    }
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    const ChartLayout layout = ComputeLayout(rect(), Content(), text_);
    if (zoom_.Press(event->button(), event->position().toPoint(), layout)) {
        update();
    }
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    if (zoom_.Move(event->position().toPoint())) {
        update();
    }
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (zoom_.Release(event->position().toPoint())) {
        update();
    }
}
