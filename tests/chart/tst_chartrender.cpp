// What the chart shows, checked by the pixels of its rendering at the chart window's size.
#include "ChartFixture.h"
#include "PixelRegions.h"
#include "TBarSeries.h"
#include "TChart.h"
#include "TColor.h"

#include <QMouseEvent>
#include <QtTest>
#include <algorithm>
#include <limits>

namespace {

// The regions of `colour` below the title, which is blue text at the top of the chart.
std::vector<PixelRegion> RegionsBelowTitle(const QImage& image, QRgb colour)
{
    const QRect belowTitle(0, image.height() / 10, image.width(), image.height());
    return RegionsInside(FindRegions(image, colour), belowTitle);
}

PixelRegion Largest(const std::vector<PixelRegion>& regions)
{
    return *std::max_element(regions.begin(), regions.end(),
                             [](const auto& a, const auto& b) { return a.pixels < b.pixels; });
}

// The legend's white inside: of the white areas off the bevel, the one furthest to the right.
QRect LegendInside(const QImage& image)
{
    const QRect offBevel = QRect(QPoint(0, 0), image.size()).adjusted(2, 2, -2, -2);
    const auto white = RegionsInside(FindRegions(image, kWhite), offBevel);
    const auto it = std::max_element(white.begin(), white.end(), [](const auto& a, const auto& b) {
        return a.box.right() < b.box.right();
    });
    return it->box;
}

// Bars are the blue areas of the plot, left of the legend, in left-to-right order.
std::vector<PixelRegion> Bars(const QImage& image, QRgb colour = kBlue)
{
    const QRect plot(0, 0, LegendInside(image).left() - 1, image.height());
    auto bars = RegionsInside(RegionsBelowTitle(image, colour), plot);
    std::sort(bars.begin(), bars.end(),
              [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
    return bars;
}

// Pale yellow mark boxes over `bar`: not taller than a line of text, not the holes of glyphs.
std::vector<PixelRegion> MarkBoxes(const QImage& image, const PixelRegion& bar)
{
    std::vector<PixelRegion> boxes;
    for (const auto& r : RegionsBelowTitle(image, kPaleYellow)) {
        const int gap = bar.box.top() - r.box.bottom();
        if (r.box.width() >= 10 && r.box.height() < 20 && r.box.center().x() >= bar.box.left() &&
            r.box.center().x() <= bar.box.right() + 40 && gap >= 20 && gap <= 80) {
            boxes.push_back(r);
        }
    }
    return boxes;
}

std::vector<PixelRegion> LegendSwatches(const QImage& image, QRgb colour = kBlue)
{
    return RegionsInside(FindRegions(image, colour), LegendInside(image));
}

void SendMouse(TChart& chart, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, chart.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &event);
}

void Drag(TChart& chart, Qt::MouseButton button, QPoint from, QPoint to)
{
    SendMouse(chart, QEvent::MouseButtonPress, button, from);
    SendMouse(chart, QEvent::MouseMove, button, (from + to) / 2);
    SendMouse(chart, QEvent::MouseMove, button, to);
    SendMouse(chart, QEvent::MouseButtonRelease, button, to);
}

} // namespace

class TestChartRender : public QObject
{
    Q_OBJECT

private slots:
    void threeBarsAsTheUserSeesThem();
    void emptyChartShowsWallsAndAxes();
    void barColour_data();
    void barColour();
    void legendRows_data();
    void legendRows();
    void marksStandArrowLengthAboveBars();
    void denseSeriesKeepsEveryBarVisible();
    void denseMarksOverlapInOrder();
    void twoSeriesStandSideBySide();
    void valuesThatAreNoNumber();
    void smallSizes_data();
    void smallSizes();
    void zoomIntoDraggedRectangle();
    void undoZoom_data();
    void undoZoom();
    void clickDoesNotZoom();
    void panFollowsMouse();
    void outlinesAtDevicePixelRatio_data();
    void outlinesAtDevicePixelRatio();
};

void TestChartRender::threeBarsAsTheUserSeesThem()
{
    const ChartFixture f({70, 50, 20});
    const QImage image = f.Render();
    QCOMPARE(image.size(), kChartSize);

    const auto bars = Bars(image);
    QCOMPARE(bars.size(), std::size_t(3));
    // All rise from the same floor; heights in proportion to the values.
    for (const auto& bar : bars) {
        QVERIFY(qAbs(bar.box.bottom() - bars[0].box.bottom()) <= 1);
        QVERIFY(bar.box.width() > 20);
    }
    const double unit = (bars[0].box.height() + 1) / 70.0;
    QVERIFY2(qAbs(bars[1].box.height() + 1 - 50 * unit) <= 1.5, "bar of 50 out of proportion");
    QVERIFY2(qAbs(bars[2].box.height() + 1 - 20 * unit) <= 1.5, "bar of 20 out of proportion");

    // One pale yellow mark box above each bar, a little over the arrow length up.
    for (const auto& bar : bars) {
        QCOMPARE(MarkBoxes(image, bar).size(), std::size_t(1));
    }

    // The pale yellow left wall stands left of the first bar.
    const PixelRegion wall = Largest(RegionsBelowTitle(image, kPaleYellow));
    QVERIFY(wall.pixels > 1000);
    QVERIFY(wall.box.center().x() < bars[0].box.left());

    // The legend lists the three bars: three blue boxes stacked at the same place.
    const auto swatches = LegendSwatches(image);
    QCOMPARE(swatches.size(), std::size_t(3));
    for (std::size_t i = 1; i < swatches.size(); ++i) {
        QCOMPARE(swatches[i].box.left(), swatches[0].box.left());
        QCOMPARE(swatches[i].box.size(), swatches[0].box.size());
        QVERIFY(swatches[i].box.top() > swatches[i - 1].box.bottom());
    }
    QVERIFY(swatches[0].box.left() > bars[2].box.right());
}

void TestChartRender::emptyChartShowsWallsAndAxes()
{
    const ChartFixture f;
    const QImage image = f.Render();

    const PixelRegion wall = Largest(FindRegions(image, kPaleYellow));
    QVERIFY(wall.pixels > 1000);
    QVERIFY(Largest(FindRegions(image, kWhite)).pixels > 1000);
    // Nothing blue but the title, which stands above the walls.
    const auto blue = FindRegions(image, kBlue);
    for (const auto& region : blue) {
        QVERIFY(region.box.bottom() < wall.box.top());
    }
    // The axes: long black lines down the left and along the bottom of the plot.
    QVERIFY(LongestVerticalRun(image, kBlack) > 100);
    QVERIFY(LongestHorizontalRun(image, kBlack) > 300);
}

void TestChartRender::barColour_data()
{
    QTest::addColumn<uint>("pointColour");
    QTest::addColumn<QRgb>("shown");
    QTest::newRow("own blue") << uint(colour::clBlue) << kBlue;
    QTest::newRow("own green") << uint(0x0000FF00) << kGreen;
    QTest::newRow("none: series colour red") << uint(colour::clTeeColor) << kRed;
}

void TestChartRender::barColour()
{
    QFETCH(uint, pointColour);
    QFETCH(QRgb, shown);
    const ChartFixture f({70, 50}, pointColour);
    const QImage image = f.Render();
    QCOMPARE(Bars(image, shown).size(), std::size_t(2));
    QCOMPARE(LegendSwatches(image, shown).size(), std::size_t(2));
    for (const QRgb other : {kBlue, kRed, kGreen}) {
        if (other != shown) {
            QVERIFY(Bars(image, other).empty());
        }
    }
}

void TestChartRender::legendRows_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("rows");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("at most ten") << 12 << 10;
}

void TestChartRender::legendRows()
{
    QFETCH(int, points);
    QFETCH(int, rows);
    ChartFixture f;
    for (int i = 0; i < points; ++i) {
        f.series->AddY(10 + i, QString(), colour::clBlue);
    }
    const QImage image = f.Render();
    QCOMPARE(int(LegendSwatches(image).size()), rows);
    // Room is made for the legend: every bar stands left of it.
    QCOMPARE(int(Bars(image).size()), points);
}

void TestChartRender::marksStandArrowLengthAboveBars()
{
    // The gap between a bar and its mark box grows with the arrow, a white line between them.
    const auto gapFor = [](int arrowLength) {
        ChartFixture f({70});
        f.series->SetMarksArrowLength(arrowLength);
        const QImage image = f.Render();
        const PixelRegion bar = Bars(image).at(0);
        const auto box = MarkBoxes(image, bar);
        if (box.size() != 1) {
            return -1;
        }
        const QRect mark = box.front().box;
        int whiteRun = 0;
        for (int x = mark.center().x() - 1; x <= mark.center().x() + 1; ++x) {
            int run = 0;
            for (int y = mark.bottom() + 1; y < bar.box.top(); ++y) {
                run = (image.pixel(x, y) & 0xFFFFFF) == kWhite ? run + 1 : 0;
                whiteRun = std::max(whiteRun, run);
            }
        }
        return whiteRun == arrowLength ? bar.box.top() - mark.bottom() : -2;
    };
    const int shortGap = gapFor(20);
    const int longGap = gapFor(40);
    QVERIFY(shortGap > 20);
    QCOMPARE(longGap - shortGap, 20);
}

void TestChartRender::denseSeriesKeepsEveryBarVisible()
{
    // Far more bars than pixels: three tall bars amid short ones must still show, although
    // short bars drawn after them fall on the same pixel columns.
    ChartFixture f;
    for (int i = 0; i < 10000; ++i) {
        f.series->AddY(i >= 5000 && i < 5003 ? 90 : 10, QString(), colour::clBlue);
    }
    const QImage image = f.Render();
    // Columns of the middle third, where the tall bars stand, dark from above half height.
    int tallColumns = 0;
    for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x) {
        int dark = 0;
        for (int y = image.height() / 3; y < image.height() / 2; ++y) {
            const QRgb p = image.pixel(x, y);
            dark += qRed(p) < 60 && qGreen(p) < 60;
        }
        tallColumns += dark > 10;
    }
    QVERIFY(tallColumns >= 1);
    QVERIFY(tallColumns <= 40);
    QCOMPARE(int(LegendSwatches(image).size()), 10);
}

void TestChartRender::denseMarksOverlapInOrder()
{
    // Marks of close bars overlap, each over the one before: together they form a band of
    // pale yellow boxes along the whole row of bars.
    ChartFixture f;
    for (int i = 0; i < 100; ++i) {
        f.series->AddY(50, QString(), colour::clBlue);
    }
    const QImage image = f.Render();
    const int barTop = Bars(image).at(0).box.top();
    int yellowColumns = 0;
    const int from = image.width() / 3;
    const int to = image.width() * 2 / 3;
    for (int x = from; x < to; ++x) {
        bool yellow = false;
        for (int y = barTop - 60; y < barTop && !yellow; ++y) {
            yellow = (image.pixel(x, y) & 0xFFFFFF) == kPaleYellow;
        }
        yellowColumns += yellow;
    }
    // Only the frames of the boxes, one every few pixels, break the band.
    QVERIFY(yellowColumns > (to - from) * 2 / 3);
}

void TestChartRender::twoSeriesStandSideBySide()
{
    // With two series the bars of one position share its space, and the legend lists the
    // series in their colours instead of the points.
    ChartFixture f({70, 50}, colour::clTeeColor);
    f.series->SetSeriesColor(colour::clBlue);
    TBarSeries* second = f.chart.AddSeries();
    second->SetSeriesColor(0x0000FF00);
    second->AddY(40);
    second->AddY(30);
    const QImage image = f.Render();
    const auto blue = Bars(image, kBlue);
    const auto green = Bars(image, kGreen);
    QCOMPARE(blue.size(), std::size_t(2));
    QCOMPARE(green.size(), std::size_t(2));
    QVERIFY(blue[0].box.right() < green[0].box.left());
    QVERIFY(green[0].box.right() < blue[1].box.left());
    QVERIFY(blue[1].box.right() < green[1].box.left());
    QCOMPARE(LegendSwatches(image, kBlue).size(), std::size_t(1));
    QCOMPARE(LegendSwatches(image, kGreen).size(), std::size_t(1));
}

void TestChartRender::valuesThatAreNoNumber()
{
    // Such values get no bar and leave the scale to the others.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ChartFixture plain({70, 50});
    const ChartFixture odd({70, nan, inf, 50, -inf});
    const auto expected = Bars(plain.Render());
    const auto bars = Bars(odd.Render());
    QCOMPARE(bars.size(), std::size_t(2));
    QCOMPARE(bars[0].box.height(), expected[0].box.height());
    QCOMPARE(bars[1].box.height(), expected[1].box.height());
}

void TestChartRender::smallSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("empty") << QSize(0, 0);
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("tiny") << QSize(20, 15);
    QTest::newRow("small") << QSize(120, 60);
}

void TestChartRender::smallSizes()
{
    QFETCH(QSize, size);
    ChartFixture f({70, 50, 20});
    f.chart.resize(size);
    const QImage image = f.chart.RenderToImage(size);
    QCOMPARE(image.size(), size);
    // A zoom gesture on a chart that small must not break either.
    Drag(f.chart, Qt::LeftButton, QPoint(0, 0), QPoint(size.width(), size.height()));
    QCOMPARE(f.chart.RenderToImage(size).size(), size);
}

void TestChartRender::zoomIntoDraggedRectangle()
{
    ChartFixture f({70, 50, 20});
    const QImage before = f.Render();
    const auto bars = Bars(before);
    // Over the first two bars, from above the first one's mark down to the floor.
    Drag(f.chart, Qt::LeftButton, QPoint(bars[0].box.left() - 4, bars[0].box.top() - 45),
         QPoint(bars[1].box.right() + 4, bars[1].box.bottom()));
    QVERIFY(f.chart.IsZoomed());
    const QImage zoomed = f.Render();
    QVERIFY(zoomed != before);
    const auto zoomedBars = Bars(zoomed);
    QVERIFY(!zoomedBars.empty());
    QVERIFY(zoomedBars.size() <= 2);
    QVERIFY(zoomedBars[0].box.width() > bars[0].box.width() * 3 / 2);
}

void TestChartRender::undoZoom_data()
{
    QTest::addColumn<QPoint>("undoDrag");
    QTest::newRow("up and left") << QPoint(-60, -40);
    QTest::newRow("left only") << QPoint(-60, 30);
    QTest::newRow("up only") << QPoint(60, -30);
}

void TestChartRender::undoZoom()
{
    QFETCH(QPoint, undoDrag);
    ChartFixture f({70, 50, 20});
    const QImage before = f.Render();
    Drag(f.chart, Qt::LeftButton, QPoint(100, 60), QPoint(300, 200));
    QVERIFY(f.Render() != before);
    Drag(f.chart, Qt::LeftButton, QPoint(250, 150), QPoint(250, 150) + undoDrag);
    QVERIFY(!f.chart.IsZoomed());
    QCOMPARE(f.Render(), before);
}

void TestChartRender::clickDoesNotZoom()
{
    ChartFixture f({70, 50, 20});
    const QImage before = f.Render();
    Drag(f.chart, Qt::LeftButton, QPoint(200, 120), QPoint(200, 120));
    Drag(f.chart, Qt::LeftButton, QPoint(200, 120), QPoint(201, 121));
    QVERIFY(!f.chart.IsZoomed());
    QCOMPARE(f.Render(), before);
}

void TestChartRender::panFollowsMouse()
{
    ChartFixture f({70, 50, 20});
    const QImage before = f.Render();
    const auto bars = Bars(before);
    Drag(f.chart, Qt::RightButton, QPoint(200, 120), QPoint(240, 120));
    const auto moved = Bars(f.Render());
    QCOMPARE(moved.size(), bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        QVERIFY(qAbs(moved[i].box.left() - bars[i].box.left() - 40) <= 1);
        QVERIFY(qAbs(moved[i].box.top() - bars[i].box.top()) <= 1);
    }
    Drag(f.chart, Qt::LeftButton, QPoint(250, 150), QPoint(200, 100));
    QCOMPARE(f.Render(), before);
}

void TestChartRender::outlinesAtDevicePixelRatio_data()
{
    QTest::addColumn<int>("ratio");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
}

void TestChartRender::outlinesAtDevicePixelRatio()
{
    QFETCH(int, ratio);
    const ChartFixture f({70, 50, 20});
    const QImage image = f.Render(ratio);
    QCOMPARE(image.size(), kChartSize * ratio);
    const auto bars = Bars(image);
    QCOMPARE(bars.size(), std::size_t(3));
    // Left of the middle bar's fill: a pure black outline ratio device pixels wide, then
    // whatever lies behind, with no blended edge.
    const int y = bars[1].box.center().y();
    int x = bars[1].box.left() - 1;
    int black = 0;
    while ((image.pixel(x, y) & 0xFFFFFF) == kBlack) {
        ++black;
        --x;
    }
    QCOMPARE(black, ratio);
    const QRgb behind = image.pixel(x, y) & 0xFFFFFF;
    QCOMPARE(image.pixel(x - 1, y) & 0xFFFFFF, behind);
    // The fill scales with the ratio; only the outline keeps its logical width.
    const ChartFixture plain({70, 50, 20});
    const auto logical = Bars(plain.Render());
    QCOMPARE(bars[1].box.width(), logical[1].box.width() * ratio);
}

QTEST_MAIN(TestChartRender)
#include "tst_chartrender.moc"
