// Painting speed of the chart at the chart window's size, with the chart window's settings
// (marks on, 20 pixels above their bars; the legend listing every bar).
#include "TBarSeries.h"
#include "TChart.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr QSize kChartSize(537, 250);

void FillSeries(TChart& chart, int bars)
{
    chart.resize(kChartSize);
    chart.SetTitleText(QStringLiteral("TChart"));
    chart.SetBackWall({colour::clWhite, TBrushStyle::bsClear});
    TBarSeries* series = chart.AddSeries();
    series->SetMarksVisible(true);
    series->SetMarksArrowLength(20);
    // The fixed seed gives every run the same bars, whole numbers from 1 to 99.
    std::mt19937 random(7);
    for (int i = 0; i < bars; ++i) {
        series->AddY(1 + static_cast<double>(random() % 99), QString(), colour::clBlue);
    }
}

void RenderBars(benchmark::State& state)
{
    TChart chart;
    FillSeries(chart, static_cast<int>(state.range(0)));
    const qreal ratio = static_cast<qreal>(state.range(1));
    // At ratio 2 the image has 1074 by 500 pixels; the device pixel ratio set on it keeps the
    // painter's coordinates at 537 by 250, so both ratios draw the same layout.
    QImage image((QSizeF(kChartSize) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.Render(painter, QRect(QPoint(0, 0), kChartSize));
    }
}

void AppendBars(benchmark::State& state)
{
    for (auto _ : state) {
        // A new chart for each iteration, since bars added to a kept one would pile up; building
        // and destroying it is timed too.
        TChart chart;
        FillSeries(chart, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(chart.Series(0)->Count());
    }
}

} // namespace

BENCHMARK(RenderBars)
    ->ArgsProduct({{0, 3, 100, 10000}, {1, 2}})
    ->ArgNames({"bars", "ratio"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AppendBars)->Arg(10000)->ArgName("bars")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin on construction; a value
    // already in the environment is overwritten.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
