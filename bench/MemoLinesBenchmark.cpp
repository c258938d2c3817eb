// The memo's reading alone, as the month command does it in one click: the line count, then
// every line in order, twice (the counting pass and the drawing pass). On a memo in a window
// that is hidden or shown; warm (read before, unchanged) or cold (text just replaced, the
// replacement not measured); with lines that fit or that each wrap onto a second display line.
// Also the replacement itself, the memo's SetText of the whole text taking turns with a bare
// QPlainTextEdit's setPlainText in the same place, and the heap a memo of 100,000 lines holds once
// every line has been read, beside the bare editor holding the same text, without scroll bars as
// the memo has none, and beside a default QPlainTextEdit with scroll bars as needed, which gives
// every block a layout object of its own at its first resize; each again after a width change,
// at which every Qt editor does the same. The heap counts the blocks malloc takes from mmap too,
// where Qt keeps its large arrays. Last, a key typed in the middle of 1,000,000 lines until the
// editor has painted, in the memo and in the bare editor: on a line as wide as the widest, which
// the key makes the widest and its Backspace narrower again (Qt's editor then looks for the widest
// line over every block), and on a line narrower than the widest, where typing costs only itself.
#include "BenchTexts.h"
#include "BenchTurns.h"
#include "FontMapping.h"
#include "TApplication.h"
#include "TMemo.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

// A bare Qt editor at the memo's place, size and font, wrapping at its width; without scroll
// bars, as the memo, unless `scrollBars`.
struct BareWindow
{
    QWidget window;
    QPlainTextEdit* editor = new QPlainTextEdit(&window);

    explicit BareWindow(bool scrollBars = false)
    {
        window.resize(346, 409);
        editor->setGeometry(32, 40, 265, 289);
        editor->setFont(MapFont({"굴림체", -13}));
        if (!scrollBars) {
            editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        window.show();
        QCoreApplication::processEvents();
    }
};

// The data window's memo at its stored place, size and font.
struct MemoWindow
{
    QWidget window;
    TMemo* memo = new TMemo(&window);

    explicit MemoWindow(bool shown)
    {
        window.resize(346, 409);
        memo->setGeometry(32, 40, 265, 289);
        memo->SetFont(MapFont({"굴림체", -13}));
        if (shown) {
            window.show();
            QCoreApplication::processEvents();
        }
    }
};

std::size_t ReadLikeOneClick(TMemoLines& lines)
{
    std::size_t bytes = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int count = lines.Count();
        for (int i = 0; i < count; ++i)
            bytes += lines.Get(i).size();
    }
    return bytes;
}

void ReadMemo(benchmark::State& state, TMemo& memo, const QString& text, bool cold)
{
    memo.Lines->SetText(text);
    ReadLikeOneClick(*memo.Lines);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            memo.Lines->SetText(text);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(ReadLikeOneClick(*memo.Lines));
    }
    const double lines = memo.Lines->Count();
    state.counters["display_lines"] = lines;
    state.counters["ns_per_line_read"] =
        benchmark::Counter(2.0 * lines * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The memo's SetText and the bare editor's setPlainText of the same text, taking turns (and
// turns at going first), so that a machine that speeds up or slows down during the run weighs on
// both alike: each time is the median of its turns, the ratio the median of the pairs' ratios.
void SetTextTurns(benchmark::State& state, TMemo& memo, QPlainTextEdit& bare, const QString& text)
{
    const std::function<void()> memoTurn = [&] {
        memo.Lines->SetText(text);
        QCoreApplication::processEvents();
    };
    const std::function<void()> bareTurn = [&] {
        bare.setPlainText(text);
        QCoreApplication::processEvents();
    };
    std::vector<double> memoMs;
    std::vector<double> bareMs;
    std::vector<double> ratios;
    for (auto _ : state) {
        const bool memoFirst = memoMs.size() % 2 == 0;
        const double first = bench_turns::MillisecondsOf(memoFirst ? memoTurn : bareTurn);
        const double second = bench_turns::MillisecondsOf(memoFirst ? bareTurn : memoTurn);
        memoMs.push_back(memoFirst ? first : second);
        bareMs.push_back(memoFirst ? second : first);
        ratios.push_back(memoMs.back() / bareMs.back());
    }
    state.counters["memo_ms"] = bench_turns::Median(memoMs);
    state.counters["bare_ms"] = bench_turns::Median(bareMs);
    state.counters["memo_per_bare"] = bench_turns::Median(ratios);
}

// A letter typed on the middle line and taken back with Backspace, the editor repainted after
// each key, so that every key meets the same text.
void TypeKey(benchmark::State& state, QPlainTextEdit& editor, const QString& text)
{
    editor.setPlainText(text);
    editor.setFocus();
    QTextCursor middle(editor.document()->findBlockByNumber(editor.document()->blockCount() / 2));
    editor.setTextCursor(middle);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
            QTest::keyClick(&editor, key);
            editor.viewport()->repaint();
        }
    }
    state.counters["keys"] = static_cast<double>(2 * state.iterations());
}

// The editor a pixel wider, then back, each time until it has painted: the pause a user sees
// while dragging a window's edge.
void ChangeWidth(benchmark::State& state, QPlainTextEdit& editor, const QString& text)
{
    editor.setPlainText(text);
    QCoreApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        editor.resize(editor.width() + (turn++ % 2 == 0 ? 1 : -1), editor.height());
        editor.viewport()->repaint();
    }
}

// The heap in use, the blocks malloc maps on its own included.
double HeapInUseMB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

// The heap the memo's text and its lines take: a memo in a window of its own, given the text
// and read like one click, against the same window before.
void Memory(benchmark::State& state, const QString& text)
{
    for (auto _ : state) {
        const double before = HeapInUseMB();
        {
            MemoWindow window(true);
            window.memo->Lines->SetText(text);
            QCoreApplication::processEvents();
            ReadLikeOneClick(*window.memo->Lines);
            state.counters["heap_MB"] = HeapInUseMB() - before;
            state.counters["display_lines"] = window.memo->Lines->Count();
            window.memo->resize(window.memo->width() + 1, window.memo->height());
            QCoreApplication::processEvents();
            ReadLikeOneClick(*window.memo->Lines);
            state.counters["heap_after_width_change_MB"] = HeapInUseMB() - before;
        }
    }
}

// The same for a bare editor holding the same text.
void MemoryBare(benchmark::State& state, const QString& text, bool scrollBars)
{
    for (auto _ : state) {
        const double before = HeapInUseMB();
        {
            BareWindow window(scrollBars);
            window.editor->setPlainText(text);
            QCoreApplication::processEvents();
            state.counters["heap_MB"] = HeapInUseMB() - before;
            window.editor->resize(window.editor->width() + 1, window.editor->height());
            QCoreApplication::processEvents();
            state.counters["heap_after_width_change_MB"] = HeapInUseMB() - before;
        }
    }
}

std::string Name(const char* what, int lines, bool wrapping, bool shown, bool cold)
{
    return std::string(what) + "/lines:" + std::to_string(lines) +
           "/wrapping:" + std::to_string(wrapping) + "/shown:" + std::to_string(shown) +
           "/cold:" + std::to_string(cold);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    app.Initialize();
    BenchTexts texts;
    MemoWindow hidden(false);
    MemoWindow shown(true);

    // First, while the heap holds nothing of the other cases.
    for (const bool wrapping : {false, true}) {
        benchmark::RegisterBenchmark(
            ("Memory/lines:100000/wrapping:" + std::to_string(wrapping)).c_str(),
            [&texts, wrapping](benchmark::State& state) {
                Memory(state, texts.Get(100'000, wrapping));
            })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        for (const bool scrollBars : {false, true}) {
            benchmark::RegisterBenchmark(
                (std::string(scrollBars ? "MemoryDefaultEditor" : "MemoryBare") +
                 "/lines:100000/wrapping:" + std::to_string(wrapping))
                    .c_str(),
                [&texts, wrapping, scrollBars](benchmark::State& state) {
                    MemoryBare(state, texts.Get(100'000, wrapping), scrollBars);
                })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }

    for (const bool cold : {false, true}) {
        for (const bool wrapping : {false, true}) {
            for (MemoWindow* window : {&hidden, &shown}) {
                const bool isShown = window == &shown;
                auto* run = benchmark::RegisterBenchmark(
                    Name("ReadMemo", 100'000, wrapping, isShown, cold).c_str(),
                    [&texts, window, wrapping, cold](benchmark::State& state) {
                        ReadMemo(state, *window->memo, texts.Get(100'000, wrapping), cold);
                    });
                run->Unit(benchmark::kMillisecond);
                if (cold)
                    run->Iterations(5);
            }
        }
    }
    benchmark::RegisterBenchmark(Name("ReadMemo", 1'000'000, false, true, false).c_str(),
                                 [&](benchmark::State& state) {
                                     ReadMemo(state, *shown.memo, texts.Get(1'000'000, false),
                                              false);
                                 })
        ->Unit(benchmark::kMillisecond);
    BareWindow bare;
    for (const int lines : {100'000, 1'000'000}) {
        const QString& text = texts.Get(static_cast<std::size_t>(lines), false);
        benchmark::RegisterBenchmark(("SetTextTurns/lines:" + std::to_string(lines)).c_str(),
                                     [&text, &shown, &bare](benchmark::State& state) {
                                         SetTextTurns(state, *shown.memo, *bare.editor, text);
                                     })
            ->Iterations(lines > 100'000 ? 6 : 10)
            ->Unit(benchmark::kMillisecond);
    }

    // The memo's own width change is in the click benchmark; beside it, the same in the bare
    // editor, and the memo's where every line wraps and so is broken anew.
    benchmark::RegisterBenchmark("WidthChangeBare/lines:1000000",
                                 [&](benchmark::State& state) {
                                     ChangeWidth(state, *bare.editor, texts.Get(1'000'000, false));
                                 })
        ->Iterations(3)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "WidthChange/lines:100000/wrapping:1",
        [&](benchmark::State& state) { ChangeWidth(state, *shown.memo, texts.Get(100'000, true)); })
        ->Iterations(8)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);

    const QString& million = texts.Get(1'000'000, false);
    // Every record line is as wide as the next; a first line wider than all of them leaves the
    // typed one narrower than the widest.
    const QString widerFirst = QStringLiteral("a line wider than a record\n") + million;
    for (const bool widest : {true, false}) {
        const QString& text = widest ? million : widerFirst;
        const std::string situation = widest ? "OnWidestLine" : "OnNarrowerLine";
        benchmark::RegisterBenchmark(
            ("TypeKey" + situation + "/lines:1000000").c_str(),
            [&text, &shown](benchmark::State& state) { TypeKey(state, *shown.memo, text); })
            ->Iterations(200)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("TypeKey" + situation + "Bare/lines:1000000").c_str(),
            [&text, &bare](benchmark::State& state) { TypeKey(state, *bare.editor, text); })
            ->Iterations(200)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
