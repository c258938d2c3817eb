#pragma once

#include "ChartSettings.h"

#include <QWidget>
#include <memory>

class QImage;
class TBarSeries;

// A three-dimensional bar chart: title, walls, left and bottom axes, the bars of its series
// with their marks, and a legend at the right. The user zooms and pans with the mouse.
class TChart : public QWidget
{
    Q_OBJECT

public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    int SeriesCount() const;
    // The series at `index`, or nullptr when there is none.
    TBarSeries* Series(int index) const;
    // Appends a new, empty bar series that the chart owns.
    TBarSeries* AddSeries();

    QString TitleText() const;
    void SetTitleText(const QString& text);
    const TChartWalls& Walls() const;
    void SetBackWall(TChartWall wall);

    bool IsZoomed() const;
    void UndoZoom();

    // Draws the whole chart into `bounds`; painting, tests and benchmarks all go through here.
    void Render(QPainter& painter, const QRect& bounds) const;
    QImage RenderToImage(QSize size, qreal devicePixelRatio = 1) const;
    // A short text of what the chart shows, such as "3 bars: 70, 50, 20"; screen readers read
    // it as the chart's description.
    QString Summary() const;

    // Called by a series whenever its points or settings change.
    void SeriesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class PrivateData;
    std::unique_ptr<PrivateData> data_;
};
