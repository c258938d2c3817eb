// Text the memo and the month box were not made for: control characters, characters outside
// code page 949, every kind of line break pasted, and a month text of 100,000 characters.
#include "ProgramWindows.h"
#include "TEdit.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

namespace {

using namespace program_windows;

const QString kInputError = QStringLiteral("입력오류입당");

} // namespace

class TstBadText : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }
    void controlCharactersAreOneByteEach_data();
    void controlCharactersAreOneByteEach();
    void charactersOutsideCodePage949_data();
    void charactersOutsideCodePage949();
    void pastedLineBreaks_data();
    void pastedLineBreaks();
    void recordsSeparatedByEveryKindOfBreak();
    void monthTextOf100000Characters_data();
    void monthTextOf100000Characters();
    void longMonthWithLeadingZerosIsAnsweredAsItsNumber();
};

void TstBadText::controlCharactersAreOneByteEach_data()
{
    QTest::addColumn<char>("control");
    for (const char control :
         {'\0', '\x01', '\x07', '\x08', '\t', '\x0B', '\x0C', '\x1B', '\x1F', '\x7F'}) {
        QTest::addRow("0x%02X", static_cast<unsigned>(control)) << control;
    }
}

void TstBadText::controlCharactersAreOneByteEach()
{
    // Pasted three times: before the fields, where it leaves them in place; in the month field,
    // which it makes unreadable; in the value field, which leaves a record without a bar.
    QFETCH(char, control);
    const QChar c = QChar::fromLatin1(control);
    PasteAtMemoEnd(QStringLiteral("00") + c + QStringLiteral("..|06|02|70| \n") +
                   QStringLiteral("001..|06|0") + c + QStringLiteral("|50| \n") +
                   QStringLiteral("001..|06|02|") + c + QStringLiteral("5| \n"));
    QCOMPARE(MemoLineCount(), 10);
    QCOMPARE(MemoLine(7), QByteArray("00") + control + "..|06|02|70| ");
    QCOMPARE(MemoLine(8), QByteArray("001..|06|0") + control + "|50| ");
    QCOMPARE(MemoLine(9), QByteArray("001..|06|02|") + control + "5| ");
    QCOMPARE(MemoLine(6), QByteArray("1234567890123")); // the lines before are untouched

    ModalBoxCloser boxes;
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20, 70}));
    QVERIFY(boxes.seen.empty());
}

void TstBadText::charactersOutsideCodePage949_data()
{
    // Each code point the code page lacks is one '?', however many UTF-16 units it takes.
    QTest::addColumn<QString>("characters");
    QTest::addColumn<int>("codePoints");
    QTest::newRow("emoji") << QStringLiteral("😀") << 1;
    QTest::newRow("thai letter") << QStringLiteral("ก") << 1;
    QTest::newRow("devanagari letter") << QStringLiteral("क") << 1;
    QTest::newRow("replacement character") << QStringLiteral("\uFFFD") << 1;
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << 1;
    QTest::newRow("thai letter with vowel sign") << QStringLiteral("กิ") << 2;
    QTest::newRow("emoji with skin tone") << QStringLiteral("👍🏽") << 2;
    QTest::newRow("flag") << QStringLiteral("🇰🇷") << 2;
}

void TstBadText::charactersOutsideCodePage949()
{
    // The characters stand in for leading digits of a record, so the fields keep their bytes
    // 10-11 and 13-14 only if each code point is exactly one byte.
    QFETCH(QString, characters);
    QFETCH(int, codePoints);
    const QString filler(2 - codePoints, QLatin1Char('1'));
    PasteAtMemoEnd(QStringLiteral("0") + characters + filler + QStringLiteral("..|06|02|70| \n") +
                   QStringLiteral("001..|06|02|50|") + characters + QLatin1Char('\n'));
    const QByteArray marks(codePoints, '?');
    QCOMPARE(MemoLineCount(), 9);
    QCOMPARE(MemoLine(7), "0" + marks + filler.toLatin1() + "..|06|02|70| ");
    QCOMPARE(MemoLine(8), "001..|06|02|50|" + marks);

    ModalBoxCloser boxes;
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20, 70, 50}));
    QVERIFY(boxes.seen.empty());
}

void TstBadText::pastedLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("lines");
    const QList<QByteArray> ab{"a", "b"};
    const QList<QByteArray> aEmptyB{"a", "", "b"};
    QTest::newRow("LF") << QStringLiteral("a\nb") << ab;
    QTest::newRow("CR") << QStringLiteral("a\rb") << ab;
    QTest::newRow("CRLF is one break") << QStringLiteral("a\r\nb") << ab;
    QTest::newRow("LF CR is two") << QStringLiteral("a\n\rb") << aEmptyB;
    QTest::newRow("CR CRLF is two") << QStringLiteral("a\r\r\nb") << aEmptyB;
    QTest::newRow("CRLF CRLF is two") << QStringLiteral("a\r\n\r\nb") << aEmptyB;
    QTest::newRow("LF LF is two") << QStringLiteral("a\n\nb") << aEmptyB;
    QTest::newRow("final CRLF") << QStringLiteral("a\r\nb\r\n") << ab;
    QTest::newRow("final CR") << QStringLiteral("a\rb\r") << ab;
    // Unicode's own breaks end a line too; NEL is no break to the editor, and not in the code page.
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << ab;
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << ab;
    QTest::newRow("next line") << QStringLiteral("a\u0085b") << QList<QByteArray>{"a?b"};
}

void TstBadText::pastedLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, lines);
    ReplaceMemoText(QString());
    PasteAtMemoEnd(text);
    QCOMPARE(MemoLineCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(MemoLine(i), lines.at(i));
}

void TstBadText::recordsSeparatedByEveryKindOfBreak()
{
    ReplaceMemoText(QString());
    PasteAtMemoEnd(QStringLiteral("001..|06|02|70| \r\n002..|06|02|50| \r003..|06|02|20| \n"
                                  "004..|06|02|40| \u2028005..|06|02|60| \r\n"));
    QCOMPARE(MemoLineCount(), 5);
    QCOMPARE(MemoLine(4), QByteArray("005..|06|02|60| "));
    ModalBoxCloser boxes;
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20, 40, 60}));
    QVERIFY(boxes.seen.empty());
}

void TstBadText::monthTextOf100000Characters_data()
{
    QTest::addColumn<QString>("month");
    QTest::newRow("digits") << QString(100'000, QLatin1Char('7'));
    QTest::newRow("letters") << QString(100'000, QLatin1Char('m'));
    QTest::newRow("hangul") << QString(100'000, QChar(0xC6D4)); // 월
    QTest::newRow("digits then a blank") << QString(99'999, QLatin1Char('2')) + QLatin1Char(' ');
}

void TstBadText::monthTextOf100000Characters()
{
    QFETCH(QString, month);
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
    const QString memoText = FrmMain->mmData->Lines->Text();

    FrmSub->EdtMonth->clear();
    FrmSub->EdtMonth->insert(month); // as a paste; the box keeps what its edit control takes
    const QString held = FrmSub->EdtMonth->text();
    QCOMPARE(held, month.first(TEdit::kMaxLength)); // the box keeps what it can hold
    ModalBoxCloser boxes;
    ClickRun();
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(boxes.seen.front().text, kInputError);
    QCOMPARE(boxes.seen.front().caption, QStringLiteral("오류"));
    // Nothing else changes: the bars, the memo and the month text are as they were.
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
    QCOMPARE(FrmMain->mmData->Lines->Text(), memoText);
    QCOMPARE(FrmSub->EdtMonth->text(), held);

    RunMonth(QStringLiteral("5")); // and the next month is answered
    QCOMPARE(BarValues(), (std::vector<double>{30}));
    QCOMPARE(boxes.seen.size(), std::size_t{1});
}

void TstBadText::longMonthWithLeadingZerosIsAnsweredAsItsNumber()
{
    FrmSub->EdtMonth->clear();
    FrmSub->EdtMonth->insert(QString(TEdit::kMaxLength - 1, QLatin1Char('0')) + QLatin1Char('2'));
    ModalBoxCloser boxes;
    ClickRun();
    QVERIFY(boxes.seen.empty());
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
}

TAPPLICATION_TEST_MAIN(TstBadText)
#include "tst_badtext.moc"
