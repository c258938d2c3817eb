// The chart under the default light palette and under dark ones, checked by its pixels: every
// text keeps a contrast of 4.5:1 against what it is drawn on as its antialiased glyphs are
// drawn, every line 3:1, each bar stands out from the back wall behind it by 3:1, and under the
// light palette the chart keeps its own colours (blue title, black axes and labels, grey grid,
// pale yellow and white walls). The dark palettes are those of the dark set-ups of Linux
// desktops, a dark Fusion palette and a dim grey one. The same chart is rendered under each
// palette; the light rendering tells where each text and line is and what lies under it, and each
// rendering is measured at those pixels.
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
#include <map>
#include <optional>

namespace cs = chart_style;

namespace {

enum class Scheme
{
    DefaultLight,
    DarkFusion,
    // Dark, but light enough that the grey grid fades into it: 2:1.
    DimGrey,
    QtCtDarker,
    BreezeDark,
    AdwaitaDarkGtk3,
    AdwaitaQtDark,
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
    BarsOnBackWall, // each bar's outline or faces against the back wall around it
};

enum class Kind
{
    Text,             // antialiased glyphs: as drawn, against the ground around them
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
    QPoint where;  // of a line's worst pixel, of a text's worst glyph
    QColor colour; // of a text, as recovered
};

// Glyph pixels within 2 pixels of one another: one group to each word or number.
std::vector<int> GroupsOf(const std::vector<QPoint>& pixels)
{
    std::vector<int> parent(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        parent[i] = static_cast<int>(i);
    const auto root = [&](int i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const QPoint d = pixels[i] - pixels[j];
            if (std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2)
                parent[root(static_cast<int>(i))] = root(static_cast<int>(j));
        }
    std::vector<int> groups(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        groups[i] = root(static_cast<int>(i));
    return groups;
}

QColor MeanColour(const std::array<double, 3>& sum, int count)
{
    const auto level = [&](double v) {
        return std::clamp(static_cast<int>(std::lround(v / count)), 0, 255);
    };
    return QColor(level(sum[0]), level(sum[1]), level(sum[2]));
}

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
// light rendering shows as a blend of `ink` and `ground`, at least half ink, is a glyph pixel.
// As drawn, a word or number is the mean of its glyph pixels in `shown`, against the mean of
// the ground next to them; the worst of them counts. The text's colour is recovered as well:
// the ground plus the difference scaled up by each pixel's coverage, averaged.
Measure TextContrast(const QImage& light, const QImage& shown, const std::vector<QRect>& areas,
                     QRgb ink, QRgb ground)
{
    Measure m;
    std::array<double, 3> inkSum{};
    std::vector<QPoint> glyph;
    std::vector<QColor> drawn;
    std::vector<QColor> under;
    for (const QRect& area : areas) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint p(x, y);
                if (!light.rect().contains(p) || Rgb(light, p) == ground)
                    continue;
                const std::optional<double> alpha = Coverage(Rgb(light, p), ink, ground);
                const std::optional<QPoint> nearby = GroundNear(light, p, ground, 3);
                if (!alpha || *alpha < 0.5 || !nearby)
                    continue;
                const QColor s(shown.pixel(p));
                const QColor g(shown.pixel(*nearby));
                const std::array<int, 3> sc{s.red(), s.green(), s.blue()};
                const std::array<int, 3> gc{g.red(), g.green(), g.blue()};
                for (std::size_t c = 0; c < 3; ++c)
                    inkSum[c] += gc[c] + (sc[c] - gc[c]) / *alpha;
                glyph.push_back(p);
                drawn.push_back(s);
                under.push_back(g);
            }
        }
    }
    m.checked = static_cast<int>(glyph.size());
    if (m.checked == 0)
        return m;
    m.colour = MeanColour(inkSum, m.checked);
    const std::vector<int> groups = GroupsOf(glyph);
    std::map<int, std::pair<std::array<double, 6>, int>> sums;
    for (std::size_t i = 0; i < glyph.size(); ++i) {
        auto& [sum, count] = sums[groups[i]];
        const std::array<int, 6> v{drawn[i].red(), drawn[i].green(), drawn[i].blue(),
                                   under[i].red(), under[i].green(), under[i].blue()};
        for (std::size_t c = 0; c < v.size(); ++c)
            sum[c] += v[c];
        ++count;
    }
    for (const auto& [group, entry] : sums) {
        const auto& [sum, count] = entry;
        const double ratio = ContrastRatio(MeanColour({sum[0], sum[1], sum[2]}, count),
                                           MeanColour({sum[3], sum[4], sum[5]}, count));
        if (ratio < m.worst) {
            m.worst = ratio;
            m.where = glyph[static_cast<std::size_t>(group)];
        }
    }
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

// A bar's pixels in the light rendering: its blue faces, the darker top and side included, and
// the black outline around them.
bool IsBarFace(QRgb pixel)
{
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) >= 150;
}

bool IsBar(const QImage& light, QPoint p)
{
    const QRgb pixel = Rgb(light, p);
    if (IsBarFace(pixel))
        return true;
    if (pixel != kBlack)
        return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (light.rect().contains(q) && IsBarFace(Rgb(light, q)))
                return true;
        }
    return false;
}

// Where a bar meets the back wall, `ground` in the light rendering: the bar's edge pixel
// against the wall pixel beside it, in `shown`. The edge is the bar's outline; where the outline
// does not stand out, the face inside it must.
Measure BarContrast(const QImage& light, const QImage& shown, const QRect& area, QRgb ground)
{
    Measure m;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint p(x, y);
            if (!IsBar(light, p))
                continue;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint wall = p + step;
                if (!area.contains(wall) || Rgb(light, wall) != ground)
                    continue;
                const QColor behind(shown.pixel(wall));
                double ratio = ContrastRatio(QColor(shown.pixel(p)), behind);
                if (area.contains(p - step) && IsBarFace(Rgb(light, p - step)))
                    ratio = std::max(ratio, ContrastRatio(QColor(shown.pixel(p - step)), behind));
                ++m.checked;
                if (ratio < m.worst) {
                    m.worst = ratio;
                    m.where = p;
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
    std::map<Scheme, QImage> shown_;
    QRgb lightFace_ = 0;
};

void TstChartPalette::initTestCase()
{
    light_ = Render(nullptr);
    shown_[Scheme::DefaultLight] = light_;
    const QPalette dark = DarkFusionPalette();
    shown_[Scheme::DarkFusion] = Render(&dark);
    QPalette dim = dark;
    dim.setColor(QPalette::Button, QColor(80, 80, 80));
    shown_[Scheme::DimGrey] = Render(&dim);
    for (const auto& [scheme, setUp] :
         {std::pair{Scheme::QtCtDarker, DarkSetUp::QtCtDarker},
          std::pair{Scheme::BreezeDark, DarkSetUp::BreezeDark},
          std::pair{Scheme::AdwaitaDarkGtk3, DarkSetUp::AdwaitaDarkGtk3},
          std::pair{Scheme::AdwaitaQtDark, DarkSetUp::AdwaitaQtDark}}) {
        const QPalette palette = DarkSetUpPalette(setUp);
        shown_[scheme] = Render(&palette);
    }
    lightFace_ = TChart().palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
    // The light rendering shows what the dark ones must not lose.
    for (const auto& [scheme, image] : shown_)
        QVERIFY(scheme == Scheme::DefaultLight || image != light_);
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
        {Element::BarsOnBackWall, "bars against the clear back wall"},
    };
    const std::pair<Scheme, const char*> schemes[] = {
        {Scheme::DefaultLight, "light"},
        {Scheme::DarkFusion, "dark Fusion"},
        {Scheme::DimGrey, "dim"},
        {Scheme::QtCtDarker, "qt6ct darker"},
        {Scheme::BreezeDark, "Breeze Dark"},
        {Scheme::AdwaitaDarkGtk3, "gtk3 Adwaita:dark"},
        {Scheme::AdwaitaQtDark, "adwaita-qt Adwaita-Dark"},
    };
    for (const auto& [element, name] : elements)
        for (const auto& [scheme, schemeName] : schemes)
            QTest::addRow("%s: %s", schemeName, name) << scheme << element;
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
    case Element::BarsOnBackWall:
        areas = {plot};
        kind = Kind::Line;
        break;
    }
    const double minimum = kind == Kind::Text ? 4.5 : 3.0;
    const QImage& shown = shown_.at(scheme);
    const Measure m = element == Element::BarsOnBackWall ? BarContrast(light_, shown, plot, ground)
                      : kind == Kind::Text ? TextContrast(light_, shown, areas, ink, ground)
                                           : LineContrast(light_, shown, areas, ink, ground, kind);
    // Found at all: the light rendering draws it in the chart's own colour, exactly.
    QVERIFY2(m.checked >= 10, qPrintable(QString::number(m.checked)));
    if (scheme == Scheme::DefaultLight && kind == Kind::Text)
        QCOMPARE(m.colour, QColor(ink));
    const QString at = QStringLiteral("at (%1, %2)").arg(m.where.x()).arg(m.where.y());
    const QString where = kind == Kind::Text
                              ? QStringLiteral("text colour %1, worst %2").arg(m.colour.name(), at)
                              : at;
    QVERIFY2(m.worst >= minimum, qPrintable(QStringLiteral("%1:1, %2, %3 pixels checked")
                                                .arg(m.worst, 0, 'f', 2)
                                                .arg(where)
                                                .arg(m.checked)));
}

QTEST_MAIN(TstChartPalette)
#include "tst_chartpalette.moc"
