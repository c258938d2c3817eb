/*
 * Keeps a chart's series, title, walls and zoom, and turns them into pixels and spoken text. A
 * change to the title or a series requests a repaint and marks an accessibility notice as pending;
 * both are carried out later from the event loop. Painting goes through Render, which derives
 * content, layout and bar faces afresh from the current state and hands them to the painters from
 * back to front. Mouse events go to the zoom, whose view enters the next layout through Content().
 */
#include "TChart.h"

#include "BarGeometry.h"
#include "ChartAccessible.h"
#include "ChartFont.h"
#include "ChartLayout.h"
#include "ChartPainters.h"
#include "ChartStyle.h"
#include "ChartZoom.h"
#include "Contrast.h"
#include "TBarSeries.h"
#include "TextMeasure.h"
#include "ValueFormat.h"

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Enough values for a spoken summary; the rest is only counted.
constexpr int kSummaryValues = 20;

// Gives the true count but at most kSummaryValues values: 25 bars read as "25 bars: ", the first
// 20 values and an ellipsis. An empty series gives just "0 bars".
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

// The front faces of every series' bars, series by series.
std::vector<std::vector<BarFace>>
LayOutSeriesBars(const ChartLayout& layout, const std::vector<std::unique_ptr<TBarSeries>>& series)
{
    const int count = static_cast<int>(series.size());
    std::vector<std::vector<BarFace>> bars;
    bars.reserve(series.size());
    for (int i = 0; i < count; ++i) {
        // The layout gets the series' position and the number of series as well as its points. The
        // results stay in series order, so bars[i] belongs to series[i].
        bars.push_back(LayOutBars(layout, *series[static_cast<std::size_t>(i)], i, count));
    }
    return bars;
}

} // namespace

class TChart::PrivateData
{
public:
    explicit PrivateData(TChart* chart) : chart_(chart), text_(ChartTextFont()) {}

    ChartContent Content() const;
    std::vector<LegendItem> LegendItems() const;
    // Screen readers hear of a change once the current event is handled: a command that appends
    // many points then sends one notice, not one per point.
    void AccessibleTextChanged(QAccessible::Event what);
    void SendAccessibleChanges();

    TChart* chart_;
    // Held by pointer so that the TBarSeries addresses given out by AddSeries and Series stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<TBarSeries>> series_;
    QString title_;
    TChartWalls walls_;
    // Measured once at construction and shared by layout and painting, so both work with the same
    // font.
    TextMeasure text_;
    ChartZoom zoom_;
    // While either flag is set, a call to SendAccessibleChanges is already queued.
    bool nameChangePending_ = false;
    bool descriptionChangePending_ = false;
};

TChart::TChart(QWidget* parent) : QWidget(parent), data_(std::make_unique<PrivateData>(this))
{
    setFocusPolicy(Qt::NoFocus);
    // Qt then does not erase the widget before a paint, so Render has to cover the whole of its
    // bounds; PaintBackground does that first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallChartAccessibility();
}

// Defined here because unique_ptr needs the complete PrivateData to delete it.
TChart::~TChart() = default;

int TChart::SeriesCount() const
{
    return static_cast<int>(data_->series_.size());
}

TBarSeries* TChart::Series(int index) const
{
    if (index < 0 || index >= SeriesCount()) {
        return nullptr;
    }
    return data_->series_[static_cast<std::size_t>(index)].get();
}

TBarSeries* TChart::AddSeries()
{
    data_->series_.push_back(std::make_unique<TBarSeries>(this));
    SeriesChanged();
    return data_->series_.back().get();
}

QString TChart::TitleText() const
{
    return data_->title_;
}

void TChart::SetTitleText(const QString& text)
{
    data_->title_ = text;
    update();
    data_->AccessibleTextChanged(QAccessible::NameChanged);
}

const TChartWalls& TChart::Walls() const
{
    return data_->walls_;
}

void TChart::SetBackWall(TChartWall wall)
{
    data_->walls_.Back = wall;
    update();
}

bool TChart::IsZoomed() const
{
    return data_->zoom_.ManualView().has_value();
}

void TChart::UndoZoom()
{
    data_->zoom_.Undo();
    update();
}

// Both forms stop at kLegendMaxRows, so a long series does not build entries that have no row.
// Without any series the list is empty and PaintLegend draws nothing.
std::vector<LegendItem> TChart::PrivateData::LegendItems() const
{
    std::vector<LegendItem> items;
    const int rows = chart_style::kLegendMaxRows;
    const QPalette& palette = chart_->palette();
    if (series_.size() == 1) {
        // One series: the legend lists its points, value first, then the label.
        const TBarSeries& s = *series_.front();
        for (int i = 0; i < std::min(s.Count(), rows); ++i) {
            items.push_back({ColorToQColor(s.ValueColor(i), palette),
                             FormatValue(s.YValue(i)) + u' ' + s.Label(i)});
        }
        return items;
    }
    for (int i = 0; i < std::min(chart_->SeriesCount(), rows); ++i) {
        const TBarSeries& s = *series_[static_cast<std::size_t>(i)];
        // Untitled series are numbered from 1 by position; Summary() uses the same rule, so the
        // legend and the spoken text agree on names.
        const QString title =
            s.Title().isEmpty() ? QStringLiteral("Series%1").arg(i + 1) : s.Title();
        items.push_back({ColorToQColor(s.SeriesColor(), palette), title});
    }
    return items;
}

ChartContent TChart::PrivateData::Content() const
{
    ChartContent content;
    content.title = title_;
    // Points at the chart's own vector rather than copying it, so the content must not outlive the
    // chart's data.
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
    const PrivateData& d = *data_;
    const ChartContent content = d.Content();
    // The mouse press handler computes its layout from the same inputs, which keeps the positions
    // handed to the zoom in step with what is on screen.
    const ChartLayout layout = ComputeLayout(bounds, content, d.text_);
    const std::vector<std::vector<BarFace>> bars = LayOutSeriesBars(layout, d.series_);
    // The painter belongs to the caller: the clip, hint, pens and fonts set from here on are
    // undone by restore().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Marks are not clipped to the plot, so this clip is what keeps them within the chart.
    painter.setClipRect(bounds);
    PaintBackground(painter, bounds, palette());
    PaintTitle(painter, layout.title, d.title_, d.text_, palette());
    PaintWalls(painter, layout, d.walls_, palette());
    PaintAxes(painter, layout, d.text_, palette());
    for (std::size_t i = 0; i < d.series_.size(); ++i) {
        PaintBars(painter, layout, *d.series_[i], bars[i], d.walls_, palette());
    }
    // Marks stay above every series' bars.
    for (std::size_t i = 0; i < d.series_.size(); ++i) {
        PaintMarks(painter, layout, *d.series_[i], bars[i], d.text_);
    }
    PaintLegend(painter, layout, content.legend, d.text_);
    painter.restore();
}

QImage TChart::RenderToImage(QSize size, qreal devicePixelRatio) const
{
    // `size` is in logical pixels: 300 by 200 at a ratio of 1.5 gives an image of 450 by 300.
    QImage image((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    // An empty size, or an image that cannot be allocated, is returned null, as there is nothing
    // to paint on.
    if (image.isNull()) {
        return image;
    }
    // Must be set before the painter is created, so that Render can work in logical coordinates
    // and the painter scales them to the larger image.
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    Render(painter, QRect(QPoint(0, 0), size));
    return image;
}

QString TChart::Summary() const
{
    const std::vector<std::unique_ptr<TBarSeries>>& series = data_->series_;
    // A lone series is read without its title. Several are joined as "Series1: 2 bars: 5, 7;
    // Series2: 1 bar: 3", and no series at all gives an empty text.
    if (series.size() == 1) {
        return SeriesSummary(*series.front());
    }
    QStringList parts;
    for (int i = 0; i < SeriesCount(); ++i) {
        const TBarSeries& s = *series[static_cast<std::size_t>(i)];
        const QString title =
            s.Title().isEmpty() ? QStringLiteral("Series%1").arg(i + 1) : s.Title();
        parts << title + QStringLiteral(": ") + SeriesSummary(s);
    }
    return parts.join(QStringLiteral("; "));
}

void TChart::SeriesChanged()
{
    update();
    data_->AccessibleTextChanged(QAccessible::DescriptionChanged);
}

void TChart::PrivateData::AccessibleTextChanged(QAccessible::Event what)
{
    // Read before the flag is set below, since afterwards one of the two would be true in any case
    // and no call would ever be queued.
    const bool sendScheduled = nameChangePending_ || descriptionChangePending_;
    (what == QAccessible::NameChanged ? nameChangePending_ : descriptionChangePending_) = true;
    if (!sendScheduled) {
        // With the chart as context object, Qt drops the queued call if the chart is destroyed
        // first, so the captured `this` is not used after its end.
        QMetaObject::invokeMethod(
            chart_, [this] { SendAccessibleChanges(); }, Qt::QueuedConnection);
    }
}

// Runs from the event queue and sends at most one event of each kind, however many changes came
// before it: appending 1000 points yields a single description notice.
void TChart::PrivateData::SendAccessibleChanges()
{
    if (std::exchange(nameChangePending_, false)) {
        QAccessibleEvent event(chart_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (std::exchange(descriptionChangePending_, false)) {
        QAccessibleEvent event(chart_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TChart::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Render(painter, rect());
    // The rubber band is drawn here and not in Render, so it shows on screen but does not appear
    // in images from RenderToImage.
    if (const auto band = data_->zoom_.RubberBand()) {
        painter.setPen(QPen(
            LegibleColour(Qt::black, ColorToQColor(colour::clBtnFace, palette()), kLineContrast), 1,
            Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*band);
    }
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    const ChartLayout layout = ComputeLayout(rect(), data_->Content(), data_->text_);
    // The zoom reports whether the view or band needs a repaint; other presses cost no paint.
    if (data_->zoom_.Press(event->button(), event->position().toPoint(), layout)) {
        update();
    }
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    if (data_->zoom_.Move(event->position().toPoint())) {
        update();
    }
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (data_->zoom_.Release(event->position().toPoint())) {
        update();
    }
}
