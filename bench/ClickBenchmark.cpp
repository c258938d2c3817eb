// A click on the run button of the real chart window, with the real data window's memo holding
// N record lines: from the mouse press to the chart repainted and the event loop idle.
//   warm: the memo's text was shown and queried once before; every click reads it unchanged.
//   cold: the text was replaced (and the memo repainted) just before each click; the
//         replacement itself is not measured.
// Month 2 gives three bars at every N, so no box comes up. The figures that budgets compare are
// also taken in turns with what they are compared with, in the same run.
#include "BenchRecords.h"
#include "BenchTexts.h"
#include "BenchTurns.h"
#include "InMemoryQueries.h"
#include "TApplication.h"
#include "TBarSeries.h"
#include "TButton.h"
#include "TEdit.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void ReplaceMemoText(const QString& text)
{
    FrmMain->mmData->Lines->SetText(text);
    QCoreApplication::processEvents(); // the memo shows its new text, as after a paste
}

void EnterMonth()
{
    FrmSub->EdtMonth->SetText(QString::fromLatin1(bench_records::kMonth));
}

// What the user does and then sees: press and release on the button, then the repaint.
void ClickRunButton()
{
    QTest::mouseClick(FrmSub->BtnExec, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void Finish(benchmark::State& state)
{
    state.counters["display_lines"] = FrmMain->mmData->Lines->Count();
    if (FrmSub->Series1->Count() != bench_records::kBarsOfMonth)
        state.SkipWithError("the click did not draw the month's three bars");
}

void ClickWarm(benchmark::State& state, const QString& text)
{
    ReplaceMemoText(text);
    EnterMonth();
    ClickRunButton(); // the one query that makes it warm
    for (auto _ : state)
        ClickRunButton();
    Finish(state);
}

void ClickCold(benchmark::State& state, const QString& text)
{
    EnterMonth();
    for (auto _ : state) {
        state.PauseTiming();
        ReplaceMemoText(text);
        state.ResumeTiming();
        ClickRunButton();
    }
    Finish(state);
}

// The warm click taking turns with its yardsticks over the same lines: the command over lines held
// in memory, and the floor in one pass and in the command's two. Each figure is the median of its
// turns, each ratio the median of the turns' ratios.
void ClickWarmTurns(benchmark::State& state, const QString& text, std::size_t lines)
{
    ReplaceMemoText(text);
    EnterMonth();
    ClickRunButton();
    InMemoryChart core(lines);
    const PackedLines packed(lines);
    std::vector<double> click, coreMs, floorMs, floor2Ms;
    std::vector<double> perCore, perFloor, perFloor2;
    std::size_t bars = 0;
    for (auto _ : state) {
        click.push_back(bench_turns::MillisecondsOf(&ClickRunButton));
        coreMs.push_back(bench_turns::MillisecondsOf([&] { bars = core.Click(); }));
        floorMs.push_back(bench_turns::MillisecondsOf([&] { bars = packed.Floor(); }));
        floor2Ms.push_back(bench_turns::MillisecondsOf([&] { bars = packed.FloorTwoPasses(); }));
        perCore.push_back(click.back() / coreMs.back());
        perFloor.push_back(click.back() / floorMs.back());
        perFloor2.push_back(click.back() / floor2Ms.back());
    }
    Finish(state);
    if (bars != bench_records::kBarsOfMonth)
        state.SkipWithError("a yardstick did not find the month's three bars");
    state.counters["click_ms"] = bench_turns::Median(click);
    state.counters["core_ms"] = bench_turns::Median(coreMs);
    state.counters["floor_ms"] = bench_turns::Median(floorMs);
    state.counters["floor_two_passes_ms"] = bench_turns::Median(floor2Ms);
    state.counters["click_per_core"] = bench_turns::Median(perCore);
    state.counters["click_per_floor"] = bench_turns::Median(perFloor);
    state.counters["click_per_floor_two_passes"] = bench_turns::Median(perFloor2);
}

// The cold click on one-line records and on wrapping lines, taking turns; also per display line.
void ClickColdTurns(benchmark::State& state, const QString& oneLine, const QString& wrapping)
{
    EnterMonth();
    std::vector<double> oneLineMs, wrappingMs, ratios, perDisplayLine;
    for (auto _ : state) {
        ReplaceMemoText(oneLine);
        const double one = bench_turns::MillisecondsOf(&ClickRunButton);
        const double oneLines = FrmMain->mmData->Lines->Count();
        ReplaceMemoText(wrapping);
        const double wrap = bench_turns::MillisecondsOf(&ClickRunButton);
        const double wrapLines = FrmMain->mmData->Lines->Count();
        oneLineMs.push_back(one);
        wrappingMs.push_back(wrap);
        ratios.push_back(wrap / one);
        perDisplayLine.push_back((wrap / wrapLines) / (one / oneLines));
    }
    Finish(state);
    state.counters["one_line_ms"] = bench_turns::Median(oneLineMs);
    state.counters["wrapping_ms"] = bench_turns::Median(wrappingMs);
    state.counters["wrapping_per_one_line"] = bench_turns::Median(ratios);
    state.counters["per_display_line"] = bench_turns::Median(perDisplayLine);
}

// A box would wait for a user who is not there: close it, so that the run ends and says so.
void CloseAnyMessageBox()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(box->text()));
        box->reject();
    }
}

struct Case
{
    bool cold;
    int lines;
    bool wrapping;
    int iterations; // 0: as many as Google Benchmark wants
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    app.Initialize();
    app.CreateForm(FrmMain);
    FrmMain->Show();
    if (!QTest::qWaitForWindowExposed(FrmMain) || !QTest::qWaitForWindowExposed(FrmSub))
        return 1;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, &CloseAnyMessageBox);
    boxWatch.start(50);

    BenchTexts texts;
    constexpr Case kCases[] = {
        {false, 1'000, false, 0},    {false, 100'000, false, 0}, {false, 1'000'000, false, 0},
        {false, 100'000, true, 0},   {true, 1'000, false, 8},    {true, 100'000, false, 8},
        {true, 1'000'000, false, 3}, {true, 100'000, true, 3},
    };
    for (const Case& c : kCases) {
        const std::string name = std::string(c.cold ? "ClickCold" : "ClickWarm") +
                                 "/lines:" + std::to_string(c.lines) +
                                 "/wrapping:" + std::to_string(c.wrapping);
        auto* run = benchmark::RegisterBenchmark(name.c_str(), [&texts, c](benchmark::State& s) {
            const QString& text = texts.Get(static_cast<std::size_t>(c.lines), c.wrapping);
            c.cold ? ClickCold(s, text) : ClickWarm(s, text);
        });
        run->Unit(benchmark::kMillisecond)->Repetitions(5);
        if (c.iterations > 0)
            run->Iterations(c.iterations);
    }

    benchmark::RegisterBenchmark("ClickWarmTurns/lines:1000000",
                                 [&texts](benchmark::State& s) {
                                     ClickWarmTurns(s, texts.Get(1'000'000, false), 1'000'000);
                                 })
        ->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClickColdTurns/lines:100000",
                                 [&texts](benchmark::State& s) {
                                     ClickColdTurns(s, texts.Get(100'000, false),
                                                    texts.Get(100'000, true));
                                 })
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
