// Prints how long the month command's reading of the memo takes: the line count, then every
// line in order, twice (the counting pass and the drawing pass of one click). Not a test.
#include "FontMapping.h"
#include "TApplication.h"
#include "TMemo.h"

#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>

namespace {

// Record lines; with a comment each is too wide for the memo and wraps.
QString RecordText(int lines, bool withComment)
{
    const QString comment = withComment ? QStringLiteral("a comment too long for one line ") : "";
    QString text;
    text.reserve(lines * (17 + comment.size()));
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("%1..|06|%2|%3| %4\n")
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(comment);
    return text;
}

// One click's worth of reading; returns a checksum so that nothing is optimised away.
std::size_t ReadLikeOneClick(TMemoLines& lines)
{
    std::size_t sum = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int count = lines.Count();
        for (int i = 0; i < count; ++i)
            sum += lines.Get(i).size();
    }
    return sum;
}

void Measure(const char* label, TMemo& memo, int lineCount, bool wrapping)
{
    QElapsedTimer timer;
    timer.start();
    memo.Lines->SetText(RecordText(lineCount, wrapping));
    const double replaceMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    const std::size_t coldSum = ReadLikeOneClick(*memo.Lines);
    const double coldMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    double warmMs = 1e30;
    std::size_t warmSum = 0;
    for (int round = 0; round < 5; ++round) {
        timer.restart();
        warmSum = ReadLikeOneClick(*memo.Lines);
        warmMs = std::min(warmMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("%-8s %8d display lines of %8d: setPlainText %8.1f ms, cold click %8.1f ms, warm "
                "click %7.2f ms"
                " (%.1f ns per line fetch)  [%zu %zu]\n",
                label, memo.Lines->Count(), lineCount, replaceMs, coldMs, warmMs,
                warmMs * 1e6 / (2.0 * memo.Lines->Count()), coldSum, warmSum);
}

} // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.Initialize();
    for (const bool shown : {false, true}) {
        QWidget window;
        window.resize(346, 409);
        auto* memo = new TMemo(&window);
        memo->setGeometry(32, 40, 265, 289);
        memo->SetFont({"굴림체", -13});
        if (shown) {
            window.show();
            QCoreApplication::processEvents();
        }
        for (const int lines : {100000, 1000000})
            Measure(shown ? "shown" : "hidden", *memo, lines, false);
        Measure(shown ? "shown" : "hidden", *memo, 100000, true);
    }
    return 0;
}
