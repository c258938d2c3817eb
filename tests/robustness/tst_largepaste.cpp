// A 20 MB paste into the data memo: every line is counted, lines far down read right, the month
// chart command still finds its records among them, and the memo still takes typing afterwards.
#include "ProgramWindows.h"
#include "TestSupport.h"

namespace {

using namespace program_windows;

constexpr int kInitialLines = 7;
// 17 bytes a line with its break: a little over 20,000,000 bytes.
constexpr int kPastedLines = 1'176'471;

// Records of month 2, the only ones in the pasted text, far apart and far down.
struct Planted
{
    int line;
    int value;
};
constexpr Planted kPlanted[] = {{400'000, 11}, {900'000, 22}, {kPastedLines - 1, 33}};

QByteArray PastedLine(int index)
{
    for (const Planted& planted : kPlanted) {
        if (planted.line == index)
            return QStringLiteral("%1..|06|02|%2| ")
                .arg(index % 1000, 3, 10, QLatin1Char('0'))
                .arg(planted.value)
                .toLatin1();
    }
    // Months 3 to 12 only, so that month 2 finds exactly the planted records.
    return QStringLiteral("%1..|06|%2|%3| ")
        .arg(index % 1000, 3, 10, QLatin1Char('0'))
        .arg(3 + index % 10, 2, 10, QLatin1Char('0'))
        .arg(index % 100, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

QString PastedText()
{
    QByteArray text;
    text.reserve(qsizetype{kPastedLines} * 17);
    for (int i = 0; i < kPastedLines; ++i)
        text += PastedLine(i) + '\n';
    return QString::fromLatin1(text);
}

} // namespace

class TstLargePaste : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }
    void twentyMegabytesAreReadAndQueried();
};

void TstLargePaste::twentyMegabytesAreReadAndQueried()
{
    const QString text = PastedText();
    QVERIFY(text.size() >= 20'000'000);
    ModalBoxCloser boxes;
    InsertAtMemoEnd(text); // after the initial lines, which end with a line break

    QCOMPARE(MemoLineCount(), kInitialLines + kPastedLines);
    QCOMPARE(MemoLine(0), QByteArray("001..|06|01|10| "));
    for (const int pasted : {0, 1, kPastedLines / 2, kPastedLines - 2, kPastedLines - 1})
        QCOMPARE(MemoLine(kInitialLines + pasted), PastedLine(pasted));
    for (const Planted& planted : kPlanted)
        QCOMPARE(MemoLine(kInitialLines + planted.line), PastedLine(planted.line));
    QCOMPARE(MemoLine(kInitialLines + kPastedLines), QByteArray()); // past the end

    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20, 11, 22, 33}));
    QVERIFY(boxes.seen.empty());

    // Still an editor: a line typed at the end is the next record, and the next click sees it.
    TypeAtMemoEnd(QStringLiteral("999..|06|02|44| "));
    QCOMPARE(MemoLineCount(), kInitialLines + kPastedLines + 1);
    ClickRun();
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20, 11, 22, 33, 44}));
    QVERIFY(boxes.seen.empty());
}

TAPPLICATION_TEST_MAIN(TstLargePaste)
#include "tst_largepaste.moc"
