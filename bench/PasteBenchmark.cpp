// A 20 MB paste (1,176,471 record lines) into the real data window's memo, after its initial
// lines, and the other way round: the 20 MB text selected whole and replaced by the seven
// initial lines; a tenth of it, as lines and as one text line. Each as the program does it,
// Ctrl+V through the memo's own paste (in pieces behind the progress dialog), and in one piece
// as Qt inserts it (insertPlainText), in the same iteration; the ratio is the median of the
// iterations'. Both until the windows have painted afterwards.
//
// Figures beside the time: the longest pause without a repaint of any widget (from the key
// press to the first paint, between two paints, and from the last paint to the end) while a
// 10 ms clock asks both windows to repaint, as a window being uncovered would; the longest
// pause between two turns of the event loop; how often the chart window painted. After the
// 20 MB paste in pieces: Ctrl+Z, Ctrl+Shift+Z, then Ctrl+A and Delete, each timed and its
// longest pause without a repaint, the undo and redo as ratios to the paste's own time.
#include "BenchRecords.h"
#include "MemoPaste.h"
#include "TApplication.h"
#include "TChart.h"
#include "TMemo_p.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLines = 1'176'471;

// When the program painted and when its event loop turned, during one measured paste.
class PauseMeter : public QObject
{
public:
    PauseMeter()
    {
        repaintClock_.setInterval(10);
        connect(&repaintClock_, &QTimer::timeout, this, [] {
            FrmMain->update();
            FrmSub->Chart->update();
        });
        loopProbe_.setInterval(0);
        connect(&loopProbe_, &QTimer::timeout, this, [this] { Mark(lastTurn_, longestTurnGap_); });
    }

    void Start()
    {
        qApp->installEventFilter(this);
        clock_.start();
        lastPaint_ = lastTurn_ = 0;
        longestPaintGap_ = longestTurnGap_ = 0;
        chartPaints_ = 0;
        repaintClock_.start();
        loopProbe_.start();
    }

    // Seconds since Start.
    double Stop()
    {
        repaintClock_.stop();
        loopProbe_.stop();
        qApp->removeEventFilter(this);
        Mark(lastPaint_, longestPaintGap_);
        Mark(lastTurn_, longestTurnGap_);
        return static_cast<double>(clock_.nsecsElapsed()) * 1e-9;
    }

    double LongestPaintGapMs() const { return static_cast<double>(longestPaintGap_) * 1e-6; }
    double LongestTurnGapMs() const { return static_cast<double>(longestTurnGap_) * 1e-6; }
    int ChartPaints() const { return chartPaints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            Mark(lastPaint_, longestPaintGap_);
            chartPaints_ += watched == FrmSub->Chart ? 1 : 0;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Mark(qint64& last, qint64& longest)
    {
        const qint64 now = clock_.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    }

    QElapsedTimer clock_;
    QTimer repaintClock_;
    QTimer loopProbe_;
    qint64 lastPaint_ = 0;
    qint64 lastTurn_ = 0;
    qint64 longestPaintGap_ = 0;
    qint64 longestTurnGap_ = 0;
    int chartPaints_ = 0;
};

const QString& InitialLines()
{
    static const QString lines = FrmMain->mmData->Lines->Text();
    return lines;
}

const QString& TwentyMegabytes()
{
    static const QString text = QString::fromStdString(bench_records::Text(kLines));
    return text;
}

// A tenth as much: a paste that would go in within half a second in one piece, and still must
// not hold the windows up for more than a tenth.
const QString& TwoMegabytes()
{
    static const QString text = QString::fromStdString(bench_records::Text(kLines / 10));
    return text;
}

// The 2 MB records as one text line, their line breaks made blanks: a line far longer than a
// piece, which the memo breaks into display lines at its blanks.
const QString& OneLongLine()
{
    static const QString text = [] {
        QString line = TwoMegabytes();
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return line;
    }();
    return text;
}

enum class How
{
    Pieces,   // Ctrl+V: the memo's own paste
    OnePiece, // insertPlainText
};

// A key on the memo, and the long edit it starts until the windows have painted afterwards.
void KeyAndWait(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    TMemo* memo = FrmMain->mmData;
    QTest::keyClick(memo, key, modifiers);
    // A long edit goes on from the event loop after the key has been handled.
    while (TMemoPrivate::Paste(*memo).Running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void Paste(How how, const QString& text)
{
    TMemo* memo = FrmMain->mmData;
    if (how == How::Pieces) {
        KeyAndWait(Qt::Key_V, Qt::ControlModifier);
    } else {
        memo->insertPlainText(text);
    }
    QCoreApplication::processEvents();
}

// `before` in the memo with the caret at its end, or wholly selected; `text` on the clipboard.
void Prepare(const QString& before, bool selectAll, const QString& text)
{
    TMemo* memo = FrmMain->mmData;
    memo->Lines->SetText(before);
    memo->setFocus();
    if (selectAll)
        memo->selectAll();
    else
        memo->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(text);
    QCoreApplication::processEvents();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each iteration pastes both ways, in turn first, so that a machine that speeds up or slows
// down during the run weighs on both alike; the time is that of the pieces.
void Measure(benchmark::State& state, bool replace, const QString& text)
{
    const QString& before = replace ? text : InitialLines();
    const QString& pasted = replace ? InitialLines() : text;
    const QString expected = replace ? pasted : before + pasted;
    PauseMeter meter;
    std::vector<double> onePiece;
    std::vector<double> ratios;
    double onePiecePause = 0;
    double paintGap = 0;
    double turnGap = 0;
    int chartPaints = 0;
    // Undo, redo, select all and delete after the paste in pieces: time and longest pause.
    struct Follow
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<double> overPaste;
        double pause = 0;
    };
    Follow follows[] = {{"undo", Qt::Key_Z, Qt::ControlModifier, {}, 0},
                        {"redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}, 0},
                        {"select_all_delete", Qt::Key_Delete, Qt::NoModifier, {}, 0},
                        // Puts back, a piece at a time, what the removal took a piece at a time.
                        {"undo_select_all_delete", Qt::Key_Z, Qt::ControlModifier, {}, 0}};
    for (auto _ : state) {
        double seconds[2] = {};
        const bool piecesFirst = ratios.size() % 2 == 0;
        for (const How how : {piecesFirst ? How::Pieces : How::OnePiece,
                              piecesFirst ? How::OnePiece : How::Pieces}) {
            Prepare(before, replace, pasted);
            meter.Start();
            Paste(how, pasted);
            seconds[how == How::Pieces ? 0 : 1] = meter.Stop();
            if (FrmMain->mmData->toPlainText() != expected)
                state.SkipWithError("the memo does not hold the pasted text");
            if (how == How::Pieces) {
                paintGap = std::max(paintGap, meter.LongestPaintGapMs());
                turnGap = std::max(turnGap, meter.LongestTurnGapMs());
                chartPaints = std::max(chartPaints, meter.ChartPaints());
                for (Follow& follow : replace ? std::span<Follow>() : std::span(follows)) {
                    meter.Start();
                    if (follow.key == Qt::Key_Delete)
                        KeyAndWait(Qt::Key_A, Qt::ControlModifier);
                    KeyAndWait(follow.key, follow.modifiers);
                    follow.overPaste.push_back(meter.Stop() / seconds[0]);
                    follow.pause = std::max(follow.pause, meter.LongestPaintGapMs());
                }
                if (!replace && FrmMain->mmData->toPlainText() != expected)
                    state.SkipWithError("undo, redo, select all, delete and undo: not the paste");
            } else {
                onePiecePause = std::max(onePiecePause, meter.LongestPaintGapMs());
            }
        }
        state.SetIterationTime(seconds[0]);
        onePiece.push_back(seconds[1] * 1e3);
        ratios.push_back(seconds[0] / seconds[1]);
    }
    state.counters["one_piece_ms"] = Median(onePiece);
    state.counters["pieces_over_one_piece"] = Median(ratios);
    state.counters["one_piece_longest_pause_ms"] = onePiecePause;
    state.counters["longest_pause_ms"] = paintGap;
    state.counters["longest_turn_gap_ms"] = turnGap;
    state.counters["chart_paints"] = chartPaints;
    state.counters["chars"] = static_cast<double>(pasted.size());
    if (!replace) {
        for (Follow& follow : follows) {
            state.counters[std::string(follow.name) + "_over_paste"] = Median(follow.overPaste);
            state.counters[std::string(follow.name) + "_longest_pause_ms"] = follow.pause;
        }
    }
}

// A box would wait for a user who is not there: close it, so that the run ends and says so.
void CloseAnyMessageBox()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(box->text()));
        box->reject();
    }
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
    InitialLines();
    TwentyMegabytes();
    TwoMegabytes();
    OneLongLine();

    const struct
    {
        const char* name;
        bool replace;
        const QString& text;
    } cases[] = {{"Paste20MB", false, TwentyMegabytes()},
                 {"Replace20MB", true, TwentyMegabytes()},
                 {"Paste2MB", false, TwoMegabytes()},
                 {"PasteOneLongLine", false, OneLongLine()}};
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark(
            c.name, [&c](benchmark::State& state) { Measure(state, c.replace, c.text); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
