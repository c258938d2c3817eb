// A single text line of 1 MB in the data memo: it wraps into display lines, each of them is read
// as a record line of its own, none longer than the edit control's 4096-byte buffer, and the
// lines after it and the month chart command are unaffected.
#include "ProgramWindows.h"
#include "TestSupport.h"

namespace {

using namespace program_windows;

constexpr int kLineLength = 1'000'000;
constexpr qsizetype kMaxLineBytes = 4096;
const QByteArray kFollowingLine = "002..|06|02|50| ";

// The long line and its code page 949 bytes. It starts as a record of month 2 with the value 70
// and goes on in words; half way, `zeroWidth` (if not null) is repeated 5000 times: characters
// that take no room, so that one display line holds all of them. None of them is in code page
// 949, so each is one '?'.
struct LongLine
{
    QString text;
    QByteArray bytes;
};

LongLine MakeLongLine(QChar zeroWidth, QChar base)
{
    LongLine line{QStringLiteral("001..|06|02|70| "), "001..|06|02|70| "};
    const QString words = QStringLiteral("lorem ipsum dolor sit amet ");
    bool inserted = zeroWidth.isNull();
    while (line.text.size() < kLineLength) {
        if (!inserted && line.text.size() >= kLineLength / 2) {
            if (!base.isNull()) {
                line.text += base;
                line.bytes += static_cast<char>(base.unicode());
            }
            line.text += QString(5000, zeroWidth);
            line.bytes += QByteArray(5000, '?');
            inserted = true;
        }
        line.text += words;
        line.bytes += words.toLatin1();
    }
    return line;
}

} // namespace

class TstLongLine : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }
    void wrapsAndEveryDisplayLineIsCut_data();
    void wrapsAndEveryDisplayLineIsCut();
};

void TstLongLine::wrapsAndEveryDisplayLineIsCut_data()
{
    QTest::addColumn<QChar>("zeroWidth");
    QTest::addColumn<QChar>("base"); // what the zero-width run stands on, if anything
    QTest::addColumn<int>("linesCut");
    QTest::newRow("words only") << QChar() << QChar() << 0;
    QTest::newRow("zero-width spaces") << QChar(0x200B) << QChar() << 1;
    QTest::newRow("combining accents on one letter") << QChar(0x0301) << QChar('a') << 1;
}

void TstLongLine::wrapsAndEveryDisplayLineIsCut()
{
    QFETCH(QChar, zeroWidth);
    QFETCH(QChar, base);
    QFETCH(int, linesCut);
    const LongLine line = MakeLongLine(zeroWidth, base);
    ReplaceMemoText(line.text + QLatin1Char('\n') + QString::fromLatin1(kFollowingLine) +
                    QLatin1Char('\n'));

    const QList<QByteArray> shown = EditorDisplayLines();
    QCOMPARE(shown.join(), line.bytes + kFollowingLine); // the expectation itself is whole
    QVERIFY(shown.size() > 10'000);                      // wrapped

    const int count = MemoLineCount();
    QCOMPARE(count, shown.size());
    int cut = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray read = MemoLine(i);
        QVERIFY2(read == shown.at(i).left(kMaxLineBytes), qPrintable(QString::number(i)));
        cut += shown.at(i).size() > kMaxLineBytes ? 1 : 0;
    }
    QCOMPARE(cut, linesCut);
    QCOMPARE(MemoLine(count - 1), kFollowingLine);

    ModalBoxCloser boxes;
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50}));
    QVERIFY(boxes.seen.empty());
}

TAPPLICATION_TEST_MAIN(TstLongLine)
#include "tst_longline.moc"
