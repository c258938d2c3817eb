// The chart under the default light palette and under dark ones, checked by its pixels: every
// text keeps a contrast of 4.5:1 against what it is drawn on and every line 3:1, and under the
// light palette the chart keeps its own colours (blue title, black axes and labels, grey grid,
// pale yellow and white walls). The same chart is rendered under each palette; the light
// rendering tells where each text and line is and what lies under it, and each rendering is
// measured at those pixels.
#include "ChartFixture.h"
#include "ChartStyle.h"
#include "Contrast.h"
#include "DarkPalette.h"
#include "PixelRegions.h"
#include "TBarSeries.h"
#include "TChart.h"

#include <QtTest>
#include <algorithm>
#include <array>
#include <optional>

namespace cs = chart_style;

namespace {

enum class Scheme
{
    DefaultLight,
    DarkFusion,
    // Dark, but light enough that the grey grid fades into it: 2:1.
    DimGrey,
};

enum class Element
{
    Title,
    LeftAxisLabels,
    BottomAxisLabels,
    AxisLinesAndTicks,
    GridOnBackWall,
    GridOnLeftWall,
    BackWallOutline,
    LegendTexts,
    MarkTexts,
};

enum class Kind
{
    Text,             // antialiased glyphs: the text's colour against the ground around them
    Line,             // against the ground next to it
    ThinLineOnGround, // 1 pixel lines with the ground on both sides
};

// The chart window's chart with month 2's three bars.
QImage Render(const QPalette* palette)
{
    ChartFixture fixture({70, 50, 20});
    if (palette != nullptr)
        fixture.chart.setPalette(*palette);
    return fixture.Render().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(const QImage& image, QPoint p)
{
    return image.pixel(p) & 0xFFFFFFu;
}

// Where the chart's parts are, found in the light rendering.
struct Parts
{
    QRect inside;    // within the bevel
    int titleBottom; // last row of the title strip
    QRect leftWall;  // the pale yellow wall's box
    int axisColumn;  // outer column of the left axis
    int axisRow;     // outer row of the bottom axis
    QRect legend;    // the legend's white inside, frame included
    std::vector<QRect> markBoxes;
};

Parts FindParts(const QImage& light)
{
    Parts parts;
    parts.inside =
        light.rect().adjusted(cs::kBevelWidth, cs::kBevelWidth, -cs::kBevelWidth, -cs::kBevelWidth);
    parts.titleBottom = light.height() / 10 - 1;
    const auto yellow = FindRegions(light, kPaleYellow);
    const auto wall = std::max_element(yellow.begin(), yellow.end(),
                                       [](auto& a, auto& b) { return a.pixels < b.pixels; });
    parts.leftWall = wall->box;
    const auto white = RegionsInside(FindRegions(light, kWhite), parts.inside);
    const auto legend = std::max_element(
        white.begin(), white.end(), [](auto& a, auto& b) { return a.box.right() < b.box.right(); });
    parts.legend = legend->box.adjusted(-1, -1, 1, 1);
    // The axis covers the front edge of the walls and one pixel outside them.
    parts.axisColumn = parts.leftWall.left() - 2;
    int floorBottom = 0;
    for (const auto& r : white)
        if (!parts.legend.intersects(r.box))
            floorBottom = std::max(floorBottom, r.box.bottom());
    parts.axisRow = floorBottom + 2;
    for (const auto& r : yellow)
        if (r.box != parts.leftWall && r.box.width() >= 10 && r.box.height() < 20)
            parts.markBoxes.push_back(r.box.adjusted(-1, -1, 1, 1));
    return parts;
}

struct Measure
{
    int checked = 0;
    double worst = 21;
    QPoint where;  // of a line's worst pixel
    QColor colour; // of a text, as recovered
};

// The nearest pixel around `p` that is `ground` in `image`, within `reach`.
std::optional<QPoint> GroundNear(const QImage& image, QPoint p, QRgb ground, int reach)
{
    for (int r = 1; r <= reach; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (image.rect().contains(q) && Rgb(image, q) == ground)
                    return q;
            }
    return std::nullopt;
}

// How much of `ink` over `ground` a light pixel shows (1: all ink), or nullopt when the pixel
// is no such blend (another part of the chart).
std::optional<double> Coverage(QRgb pixel, QRgb ink, QRgb ground)
{
    const std::array<std::array<int, 3>, 3> channels{{{qRed(pixel), qRed(ink), qRed(ground)},
                                                      {qGreen(pixel), qGreen(ink), qGreen(ground)},
                                                      {qBlue(pixel), qBlue(ink), qBlue(ground)}}};
    const auto widest = std::max_element(channels.begin(), channels.end(), [](auto& a, auto& b) {
        return std::abs(a[1] - a[2]) < std::abs(b[1] - b[2]);
    });
    const auto [pw, iw, gw] = *widest;
    if (iw == gw)
        return std::nullopt;
    const double alpha = double(pw - gw) / (iw - gw);
    if (alpha <= 0 || alpha > 1.01)
        return std::nullopt;
    for (const auto& [pc, ic, gc] : channels)
        if (std::abs(gc + alpha * (ic - gc) - pc) > 2)
            return std::nullopt;
    return alpha;
}

// Glyphs are antialiased, so few pixels show the text's colour itself. Each pixel that the
// light rendering shows as a blend of `ink` and `ground`, at least half ink, tells the text's
// colour in `shown`: the ground there plus the difference scaled up by the pixel's coverage.
// Their mean, rounded to whole levels, is the text's colour.
Measure TextContrast(const QImage& light, const QImage& shown, const std::vector<QRect>& areas,
                     QRgb ink, QRgb ground)
{
    Measure m;
    std::array<double, 3> inkSum{};
    std::array<double, 3> groundSum{};
    for (const QRect& area : areas) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint p(x, y);
                if (!light.rect().contains(p) || Rgb(light, p) == ground)
                    continue;
                const std::optional<double> alpha = Coverage(Rgb(light, p), ink, ground);
                const std::optional<QPoint> under = GroundNear(light, p, ground, 3);
                if (!alpha || *alpha < 0.5 || !under)
                    continue;
                const QColor s(shown.pixel(p));
                const QColor g(shown.pixel(*under));
                const std::array<int, 3> sc{s.red(), s.green(), s.blue()};
                const std::array<int, 3> gc{g.red(), g.green(), g.blue()};
                for (std::size_t c = 0; c < 3; ++c) {
                    inkSum[c] += gc[c] + (sc[c] - gc[c]) / *alpha;
                    groundSum[c] += gc[c];
                }
                ++m.checked;
            }
        }
    }
    if (m.checked == 0)
        return m;
    const auto mean = [&](const std::array<double, 3>& sum) {
        const auto level = [&](double v) {
            return std::clamp(static_cast<int>(std::lround(v / m.checked)), 0, 255);
        };
        return QColor(level(sum[0]), level(sum[1]), level(sum[2]));
    };
    m.colour = mean(inkSum);
    m.worst = ContrastRatio(m.colour, mean(groundSum));
    return m;
}

// For each pixel of `areas` that is exactly `ink` in the light rendering and has `ground`
// next to it there (with ThinLineOnGround: on both sides): its contrast in `shown` against
// that ground.
Measure LineContrast(const QImage& light, const QImage& shown, const std::vector<QRect>& areas,
                     QRgb ink, QRgb ground, Kind kind)
{
    Measure m;
    const auto note = [&](QPoint p, QPoint q) {
        const double ratio = ContrastRatio(QColor(shown.pixel(p)), QColor(shown.pixel(q)));
        ++m.checked;
        if (ratio < m.worst) {
            m.worst = ratio;
            m.where = p;
        }
    };
    const auto isGround = [&](QPoint q) {
        return light.rect().contains(q) && Rgb(light, q) == ground;
    };
    for (const QRect& area : areas) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint p(x, y);
                if (!light.rect().contains(p) || Rgb(light, p) != ink)
                    continue;
                if (kind == Kind::ThinLineOnGround) {
                    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)})
                        if (isGround(p + step) && isGround(p - step))
                            note(p, p + step);
                } else if (const std::optional<QPoint> under = GroundNear(light, p, ground, 1)) {
                    note(p, *under);
                }
            }
        }
    }
    return m;
}

} // namespace

Q_DECLARE_METATYPE(Scheme)
Q_DECLARE_METATYPE(Element)

class TstChartPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void legible_data();
    void legible();

private:
    QImage light_;
    QImage dark_;
    QImage dim_;
    QRgb lightFace_ = 0;
};

void TstChartPalette::initTestCase()
{
    light_ = Render(nullptr);
    const QPalette dark = DarkFusionPalette();
    dark_ = Render(&dark);
    QPalette dim = dark;
    dim.setColor(QPalette::Button, QColor(80, 80, 80));
    dim_ = Render(&dim);
    lightFace_ = TChart().palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
    // The light rendering shows what the dark one must not lose.
    QVERIFY(light_ != dark_);
}

void TstChartPalette::legible_data()
{
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<Element>("element");
    const std::pair<Element, const char*> elements[] = {
        {Element::Title, "title"},
        {Element::LeftAxisLabels, "left axis labels"},
        {Element::BottomAxisLabels, "bottom axis labels"},
        {Element::AxisLinesAndTicks, "axis lines and ticks"},
        {Element::GridOnBackWall, "grid on the clear back wall"},
        {Element::GridOnLeftWall, "grid on the left wall"},
        {Element::BackWallOutline, "outline of the clear back wall"},
        {Element::LegendTexts, "legend texts and frames"},
        {Element::MarkTexts, "mark texts and frames"},
    };
    for (const auto& [element, name] : elements) {
        QTest::addRow("light: %s", name) << Scheme::DefaultLight << element;
        QTest::addRow("dark: %s", name) << Scheme::DarkFusion << element;
        QTest::addRow("dim: %s", name) << Scheme::DimGrey << element;
    }
}

void TstChartPalette::legible()
{
    QFETCH(Scheme, scheme);
    QFETCH(Element, element);
    const Parts parts = FindParts(light_);
    // The parts are where the layout puts them: the axis' outer column and row are black over
    // most of the plot's height and width.
    QVERIFY(LongestVerticalRun(light_.copy(parts.axisColumn, 0, 1, light_.height()), kBlack) >
            parts.leftWall.height() / 2);
    QVERIFY(LongestHorizontalRun(light_.copy(0, parts.axisRow, light_.width(), 1), kBlack) >
            light_.width() / 2);

    const QRect in = parts.inside;
    const int belowTitle = parts.titleBottom + 1;
    // Labels stand clear of the ticks; the ticks and the axis' outer pixel form a strip.
    const int labelsRight = parts.axisColumn - cs::kTickLength - 1;
    const int labelsTop = parts.axisRow + cs::kTickLength + 1;
    const QRect leftLabels(QPoint(in.left(), belowTitle), QPoint(labelsRight, in.bottom()));
    const QRect bottomLabels(QPoint(in.left(), labelsTop),
                             QPoint(parts.legend.left() - 1, in.bottom()));
    const QRect leftStrip(QPoint(labelsRight + 1, belowTitle),
                          QPoint(parts.axisColumn, parts.axisRow));
    const QRect bottomStrip(QPoint(parts.axisColumn, parts.axisRow),
                            QPoint(parts.legend.left() - 1, labelsTop - 1));
    const QRect title(QPoint(in.left(), in.top()), QPoint(in.right(), parts.titleBottom));
    const QRect plot(QPoint(in.left(), belowTitle), QPoint(parts.legend.left() - 1, in.bottom()));

    std::vector<QRect> areas;
    QRgb ink = kBlack;
    QRgb ground = lightFace_;
    Kind kind = Kind::Text;
    switch (element) {
    case Element::Title:
        areas = {title};
        ink = kBlue;
        break;
    case Element::LeftAxisLabels:
        areas = {leftLabels};
        break;
    case Element::BottomAxisLabels:
        areas = {bottomLabels};
        break;
    case Element::AxisLinesAndTicks:
        areas = {leftStrip, bottomStrip};
        kind = Kind::Line;
        break;
    case Element::GridOnBackWall:
        areas = {plot};
        ink = kGrey;
        kind = Kind::Line;
        break;
    case Element::GridOnLeftWall:
        // Its last pixel on the wall's far edge belongs to the back wall's line.
        areas = {parts.leftWall};
        ink = kGrey;
        ground = kPaleYellow;
        kind = Kind::Line;
        break;
    case Element::BackWallOutline:
        areas = {plot};
        kind = Kind::ThinLineOnGround;
        break;
    case Element::LegendTexts:
        areas = {parts.legend};
        ground = kWhite;
        break;
    case Element::MarkTexts:
        areas = parts.markBoxes;
        ground = kPaleYellow;
        break;
    }
    const double minimum = kind == Kind::Text ? 4.5 : 3.0;
    const QImage& shown = scheme == Scheme::DarkFusion ? dark_
                          : scheme == Scheme::DimGrey  ? dim_
                                                       : light_;
    const Measure m = kind == Kind::Text ? TextContrast(light_, shown, areas, ink, ground)
                                         : LineContrast(light_, shown, areas, ink, ground, kind);
    // Found at all: the light rendering draws it in the chart's own colour, exactly.
    QVERIFY2(m.checked >= 10, qPrintable(QString::number(m.checked)));
    if (scheme == Scheme::DefaultLight && kind == Kind::Text)
        QCOMPARE(m.colour, QColor(ink));
    const QString where = kind == Kind::Text
                              ? QStringLiteral("text colour %1").arg(m.colour.name())
                              : QStringLiteral("at (%1, %2)").arg(m.where.x()).arg(m.where.y());
    QVERIFY2(m.worst >= minimum, qPrintable(QStringLiteral("%1:1, %2, %3 pixels checked")
                                                .arg(m.worst, 0, 'f', 2)
                                                .arg(where)
                                                .arg(m.checked)));
}

QTEST_MAIN(TstChartPalette)
#include "tst_chartpalette.moc"
