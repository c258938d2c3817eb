// A click on the run button of the real chart window, with the real data window's memo holding
// N record lines: from the mouse press to the chart repainted and the event loop idle. One row
// for each situation a user clicks in:
//   warm: the memo's text was shown and queried once before; every click reads it unchanged;
//   after a load: the text was replaced (and the memo repainted) just before each click;
//   after a key: a key was typed into the memo (a letter, then its Backspace) before each click;
//   after a width change: the memo was made a pixel wider or narrower before each click.
// The edit before a click is not timed with it: what carries the cost now is timed on its own
// (the load and the key by the memo's own benchmarks, the width change here).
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
#include <QTextBlock>
#include <QTextCursor>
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

// What the user did just before a click.
enum class Before
{
    Nothing,
    Load,
    Key,
    WidthChange,
};

// A letter typed on the memo's middle line, or the Backspace that takes it back: every other
// key meets the same text.
void TypeKeyIntoMemo(int turn)
{
    TMemo* memo = FrmMain->mmData;
    if (turn == 0) {
        memo->setFocus();
        const QTextDocument* document = memo->document();
        memo->setTextCursor(QTextCursor(document->findBlockByNumber(document->blockCount() / 2)));
    }
    QTest::keyClick(memo, turn % 2 == 0 ? Qt::Key_X : Qt::Key_Backspace);
    QCoreApplication::processEvents();
}

// The memo a pixel wider, then back: every line is broken anew for the new width.
void ChangeMemoWidth(int turn)
{
    TMemo* memo = FrmMain->mmData;
    memo->resize(memo->width() + (turn % 2 == 0 ? 1 : -1), memo->height());
    QCoreApplication::processEvents();
}

void ClickAfter(benchmark::State& state, const QString& text, Before before)
{
    ReplaceMemoText(text);
    EnterMonth();
    ClickRunButton();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        switch (before) {
        case Before::Nothing:
            break;
        case Before::Load:
            ReplaceMemoText(text);
            break;
        case Before::Key:
            TypeKeyIntoMemo(turn);
            break;
        case Before::WidthChange:
            ChangeMemoWidth(turn);
            break;
        }
        ++turn;
        state.ResumeTiming();
        ClickRunButton();
    }
    Finish(state);
}

// The width change itself, until the memo has painted: the pause the user sees.
void WidthChange(benchmark::State& state, const QString& text)
{
    ReplaceMemoText(text);
    int turn = 0;
    for (auto _ : state)
        ChangeMemoWidth(turn++);
    state.counters["display_lines"] = FrmMain->mmData->Lines->Count();
}

// The warm click taking turns with its yardsticks over the same lines: the command over lines held
// in memory, and the floors: the tight loop, one pass with the record line's calls and the
// command's two passes with them. Each figure is the median of its
// turns, each ratio the median of the turns' ratios.
void ClickWarmTurns(benchmark::State& state, const QString& text, std::size_t lines)
{
    ReplaceMemoText(text);
    EnterMonth();
    ClickRunButton();
    InMemoryChart core(lines);
    const PackedLines packed(lines);
    std::vector<double> click, coreMs, tightMs, floorMs, floor2Ms;
    std::vector<double> perCore, perTight, perFloor, perFloor2;
    std::size_t bars = 0;
    for (auto _ : state) {
        click.push_back(bench_turns::MillisecondsOf(&ClickRunButton));
        coreMs.push_back(bench_turns::MillisecondsOf([&] { bars = core.Click(); }));
        tightMs.push_back(bench_turns::MillisecondsOf([&] { bars = packed.TightFloor(); }));
        floorMs.push_back(bench_turns::MillisecondsOf([&] { bars = packed.Floor(); }));
        floor2Ms.push_back(bench_turns::MillisecondsOf([&] { bars = packed.FloorTwoPasses(); }));
        perCore.push_back(click.back() / coreMs.back());
        perTight.push_back(click.back() / tightMs.back());
        perFloor.push_back(click.back() / floorMs.back());
        perFloor2.push_back(click.back() / floor2Ms.back());
    }
    Finish(state);
    if (bars != bench_records::kBarsOfMonth)
        state.SkipWithError("a yardstick did not find the month's three bars");
    state.counters["click_ms"] = bench_turns::Median(click);
    state.counters["core_ms"] = bench_turns::Median(coreMs);
    state.counters["tight_floor_ms"] = bench_turns::Median(tightMs);
    state.counters["floor_ms"] = bench_turns::Median(floorMs);
    state.counters["floor_two_passes_ms"] = bench_turns::Median(floor2Ms);
    state.counters["click_per_core"] = bench_turns::Median(perCore);
    state.counters["click_per_tight_floor"] = bench_turns::Median(perTight);
    state.counters["click_per_floor"] = bench_turns::Median(perFloor);
    state.counters["click_per_floor_two_passes"] = bench_turns::Median(perFloor2);
}

// The click after a load of one-line records and of wrapping lines, taking turns; also per
// display line read.
void ClickAfterLoadTurns(benchmark::State& state, const QString& oneLine, const QString& wrapping)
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
    Before before;
    int lines;
    bool wrapping;
    int iterations; // 0: as many as Google Benchmark wants
};

const char* NameOf(Before before)
{
    switch (before) {
    case Before::Nothing:
        return "ClickWarm";
    case Before::Load:
        return "ClickAfterLoad";
    case Before::Key:
        return "ClickAfterKey";
    case Before::WidthChange:
        return "ClickAfterWidthChange";
    }
    return "";
}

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
        {Before::Nothing, 1'000, false, 0},       {Before::Nothing, 100'000, false, 0},
        {Before::Nothing, 1'000'000, false, 0},   {Before::Nothing, 100'000, true, 0},
        {Before::Load, 1'000, false, 8},          {Before::Load, 100'000, false, 8},
        {Before::Load, 1'000'000, false, 3},      {Before::Load, 100'000, true, 3},
        {Before::Key, 100'000, false, 8},         {Before::Key, 1'000'000, false, 8},
        {Before::WidthChange, 100'000, false, 8}, {Before::WidthChange, 1'000'000, false, 3},
    };
    for (const Case& c : kCases) {
        const std::string name = std::string(NameOf(c.before)) +
                                 "/lines:" + std::to_string(c.lines) +
                                 "/wrapping:" + std::to_string(c.wrapping);
        auto* run = benchmark::RegisterBenchmark(name.c_str(), [&texts, c](benchmark::State& s) {
            ClickAfter(s, texts.Get(static_cast<std::size_t>(c.lines), c.wrapping), c.before);
        });
        run->Unit(benchmark::kMillisecond)->Repetitions(5);
        if (c.iterations > 0)
            run->Iterations(c.iterations);
    }
    for (const int lines : {100'000, 1'000'000}) {
        benchmark::RegisterBenchmark(("WidthChange/lines:" + std::to_string(lines)).c_str(),
                                     [&texts, lines](benchmark::State& s) {
                                         WidthChange(
                                             s, texts.Get(static_cast<std::size_t>(lines), false));
                                     })
            ->Iterations(lines > 100'000 ? 3 : 8)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::RegisterBenchmark("ClickWarmTurns/lines:1000000",
                                 [&texts](benchmark::State& s) {
                                     ClickWarmTurns(s, texts.Get(1'000'000, false), 1'000'000);
                                 })
        ->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClickAfterLoadTurns/lines:100000",
                                 [&texts](benchmark::State& s) {
                                     ClickAfterLoadTurns(s, texts.Get(100'000, false),
                                                         texts.Get(100'000, true));
                                 })
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
