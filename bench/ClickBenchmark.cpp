// A click on the run button of the real chart window, with the real data window's memo holding
// N record lines: from the mouse press to the chart repainted and the event loop idle.
//   warm: the memo's text was shown and queried once before; every click reads it unchanged.
//   cold: the text was replaced (and the memo repainted) just before each click; the
//         replacement itself is not measured.
// Month 2 gives three bars at every N, so no box comes up.
#include "BenchRecords.h"
#include "BenchTexts.h"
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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
