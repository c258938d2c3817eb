// Where the memo's rule breaks a text line into display lines, without a font: every character
// takes a fixed room (a letter 10, a Hangul syllable, CJK character or character outside the
// BMP 20, a mark or format character nothing, a control character a letter's room), tab stops
// every 80, so that each row's lines follow from the rule by counting.
#include "DisplayLineBreaker.h"

#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

// Each table row gives a text, a line width and the display lines expected of them, and one test
// function checks every row. The text goes through BreakDisplayLines with FixedAdvances as its
// measure, and DisplayLines cuts it at the offsets returned, so that a failure shows strings
// rather than positions. The same function then checks the width BreakDisplayLines can report
// through its last argument, by breaking the text again at that width or wider. Rows share no
// state, but their expected lines depend on the constants here, so changing one means counting the
// rows anew.
constexpr qreal kLetter = 10;
// Makes kLineWidth 205: the 20th letter ends at 200 and fits, a 21st would end at 210 and does
// not.
constexpr int kColumns = 20;
// Room for 20 letters and half of one more, as in a memo sized between two columns.
constexpr qreal kLineWidth = (kColumns + 0.5) * kLetter;

class FixedAdvances final : public Advances
{
public:
    // The view may hold several code points, so their widths are added up: "e" with U+0301 gives
    // 10 + 0 = 10.
    qreal Of(QStringView character) const override
    {
        qreal width = 0;
        // Going by code points keeps a surrogate pair one character of width 20; its two halves
        // taken singly would not pass the test for values above 0xFFFF.
        for (const char32_t c : character.toUcs4()) {
            const auto category = QChar::category(c);
            if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
                category == QChar::Other_Format)
                continue;
            const bool wide =
                c > 0xFFFF || (c >= 0x3000 && c < 0xA000) || (c >= 0xAC00 && c <= 0xD7A3);
            width += wide ? 2 * kLetter : kLetter;
        }
        return width;
    }
    qreal TabStop() const override { return 8 * kLetter; }
};

// An offset marks where a display line after the first begins, so n offsets give n + 1 lines and
// no offsets give the whole text, even when it is empty. The pieces keep their blanks and
// separators, and joined they give the text again.
QStringList DisplayLines(const QString& text, qreal lineWidth)
{
    const std::vector<std::uint32_t> starts = BreakDisplayLines(text, FixedAdvances(), lineWidth);
    QStringList lines;
    qsizetype from = 0;
    for (const std::uint32_t start : starts) {
        lines << text.mid(from, static_cast<qsizetype>(start) - from);
        from = start;
    }
    // An offset equal to the text's length leaves an empty last line here, as "abc" with a closing
    // U+2028 expects.
    lines << text.mid(from);
    return lines;
}

QString Repeated(const QString& piece, int times)
{
    return piece.repeated(times);
}

QString Letters(int count, char letter = 'x')
{
    return QString(count, QLatin1Char(letter));
}

} // namespace

class TstBreakRule : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with displayLines by the _data suffix and runs that function once for
    // each row.
    void displayLines_data();
    void displayLines();
};

void TstBreakRule::displayLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("lineWidth");
    QTest::addColumn<QStringList>("expected");

    // Ten records in one text line, each ending in a blank: 16 letters each, so the blank after
    // every record is the last that fits.
    for (const char separator : {'|', '-', '/'}) {
        // After one record (160), four letters of the next still fit (200) and the fifth ends at
        // 210, so the break goes back to the blank at 160.
        QString record = QStringLiteral("001..|06|03|11| ");
        record.replace(QLatin1Char('|'), QLatin1Char(separator));
        QTest::addRow("ten records with '%c'", separator)
            << Repeated(record, 10) << kLineWidth << QStringList(10, record);
    }
    QTest::newRow("a line that fits stays whole")
        << QStringLiteral("abc def") << kLineWidth << QStringList{QStringLiteral("abc def")};
    // The width is exactly 20 × 10, which pins the limit as inclusive: a character ending right at
    // the edge still fits.
    QTest::newRow("exactly full") << Letters(20) << qreal(200) << QStringList{Letters(20)};
    QTest::newRow("the empty line") << QString() << kLineWidth << QStringList{QString()};
    // The 31 digits have no blank to break at, so they are cut at 20. The remaining 11 and the
    // blank take 120, and the next nine characters would reach 210, so the blank ends the second
    // line.
    QTest::newRow("the blank is the only break")
        << QStringLiteral("0123456789012345678901234567890 12345|789") << kLineWidth
        << QStringList{QStringLiteral("01234567890123456789"), QStringLiteral("01234567890 "),
                       QStringLiteral("12345|789")};
    // 17 letters and six blanks reach 230, past the edge, yet the blanks stay with the line they
    // follow and the next line starts at a letter.
    QTest::newRow("blanks across the edge stay whole")
        << QStringLiteral("abcdefghijklmnopq      rst") << kLineWidth
        << QStringList{QStringLiteral("abcdefghijklmnopq      "), QStringLiteral("rst")};
    QTest::newRow("a run of blanks longer than a line stays whole")
        << QStringLiteral("abc") + Letters(30, ' ') + QStringLiteral("def") << kLineWidth
        << QStringList{QStringLiteral("abc") + Letters(30, ' '), QStringLiteral("def")};
    QTest::newRow("the last of several blanks that fit")
        << QStringLiteral("ab cd ef  ghijklmnopqrstu") << kLineWidth
        << QStringList{QStringLiteral("ab cd ef  "), QStringLiteral("ghijklmnopqrstu")};
    // The break after the blanks is taken although the word must be cut anyway; the word then gets
    // a full 20 letters on its own line.
    QTest::newRow("leading blanks that fit, then a word too long")
        << QStringLiteral("   abcdefghijklmnopqrstuvwxyz") << kLineWidth
        << QStringList{QStringLiteral("   "), QStringLiteral("abcdefghijklmnopqrst"),
                       QStringLiteral("uvwxyz")};
    QTest::newRow("one leading blank, then a word too long")
        << QStringLiteral(" ") + Letters(39, 'a') << kLineWidth
        << QStringList{QStringLiteral(" "), Letters(20, 'a'), Letters(19, 'a')};
    QTest::newRow("leading blanks, then a word that fits")
        << QStringLiteral("  abc defghijklmnopqrstu") << kLineWidth
        << QStringList{QStringLiteral("  abc "), QStringLiteral("defghijklmnopqrstu")};
    QTest::newRow("leading blanks across the edge")
        << Letters(25, ' ') + QStringLiteral("abc") << kLineWidth
        << QStringList{Letters(25, ' '), QStringLiteral("abc")};
    QTest::newRow("a word longer than a line")
        << QStringLiteral("abc defghijklmnopqrstuvwxyz0123") << kLineWidth
        << QStringList{QStringLiteral("abc "), QStringLiteral("defghijklmnopqrstuvw"),
                       QStringLiteral("xyz0123")};
    QTest::newRow("no break at punctuation")
        << QStringLiteral("abcdefghijklmnopq?,.|-/stu") << kLineWidth
        << QStringList{QStringLiteral("abcdefghijklmnopq?,."), QStringLiteral("|-/stu")};
    QTest::newRow("punctuation before the last blank")
        << QStringLiteral("abcdefgh ijklmnop?,.stu") << kLineWidth
        << QStringList{QStringLiteral("abcdefgh "), QStringLiteral("ijklmnop?,.stu")};
    QTest::newRow("hangul without blanks") // ten syllables a line
        << QString(25, QChar(0xAC00)) << kLineWidth
        << QStringList{QString(10, QChar(0xAC00)), QString(10, QChar(0xAC00)),
                       QString(5, QChar(0xAC00))};
    QTest::newRow("hangul with blanks") // four words a line, the last blank hanging
        << Repeated(QStringLiteral("한글 "), 9) << kLineWidth
        << QStringList{Repeated(QStringLiteral("한글 "), 4), Repeated(QStringLiteral("한글 "), 4),
                       QStringLiteral("한글 ")};
    QTest::newRow("a wide character exactly at the edge")
        << Letters(18) + QChar(0xAC00) + QLatin1Char('y') << kLineWidth
        << QStringList{Letters(18) + QChar(0xAC00), QStringLiteral("y")};
    // The syllable would end at 190 + 20 = 210, so it moves down whole and leaves 15 of the line
    // unused.
    QTest::newRow("a wide character across the edge")
        << Letters(19) + QChar(0xAC00) + QLatin1Char('y') << kLineWidth
        << QStringList{Letters(19), QString(QChar(0xAC00)) + QLatin1Char('y')};
    QTest::newRow("a surrogate pair at the edge")
        << Letters(19) + QStringLiteral("😀z") << kLineWidth
        << QStringList{Letters(19), QStringLiteral("😀z")};
    QTest::newRow("a surrogate pair that fits")
        << Letters(18) + QStringLiteral("😀z") << kLineWidth
        << QStringList{Letters(18) + QStringLiteral("😀"), QStringLiteral("z")};
    // At width 15 not even one character of 20 fits. Each line must still take one whole
    // character, or breaking would make no progress.
    QTest::newRow("a surrogate pair wider than the line is never split")
        << QStringLiteral("😀😀") << qreal(15)
        << QStringList{QStringLiteral("😀"), QStringLiteral("😀")};
    QTest::newRow("a letter wider than the line: one a line")
        << QStringLiteral("abc") << qreal(5)
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The letter ends at 200 and the mark adds nothing, so both fit; z would end at 210.
    QTest::newRow("a mark stays with its letter")
        << Letters(19) + QStringLiteral("e\u0301z") << kLineWidth
        << QStringList{Letters(19) + QStringLiteral("e\u0301"), QStringLiteral("z")};
    QTest::newRow("a tab near the edge") // the tab reaches from 80 to 160, then four letters
        << QStringLiteral("abcdefgh\tijklmnopqrstuvwxyz") << kLineWidth
        << QStringList{QStringLiteral("abcdefgh\tijkl"), QStringLiteral("mnopqrstuvwxyz")};
    // The tab would run from 190 to 240. It stays on the line as blanks do, and the text after it
    // starts the next one.
    QTest::newRow("a tab across the edge hangs")
        << Letters(19) + QStringLiteral("\tabc") << kLineWidth
        << QStringList{Letters(19) + QStringLiteral("\t"), QStringLiteral("abc")};
    // The 18 letters after the tab would fit on a line of their own, so a break allowed at the tab
    // would show here.
    QTest::newRow("a tab is no place to break") // from 30 to 80, then twelve letters
        << QStringLiteral("abc\tdefghijklmnopqrstu") << kLineWidth
        << QStringList{QStringLiteral("abc\tdefghijklmno"), QStringLiteral("pqrstu")};
    // On the second line "abcd" ends at 40 and the tab at 80, leaving room for 12 letters. Counted
    // from the text's start, "abcd" would end on the stop at 240 and the tab at 320, leaving room
    // for only eight.
    QTest::newRow("tab stops count from the display line's start")
        << Letters(19) + QStringLiteral(" abcd\tefghijklmnopqrstu") << kLineWidth
        << QStringList{Letters(19) + QStringLiteral(" "), QStringLiteral("abcd\tefghijklmnop"),
                       QStringLiteral("qrstu")};
    QTest::newRow("a line separator ends a line")
        << QStringLiteral("abc\u2028def") << kLineWidth
        << QStringList{QStringLiteral("abc\u2028"), QStringLiteral("def")};
    QTest::newRow("a line separator at the end leaves an empty line")
        << QStringLiteral("abc\u2028") << kLineWidth
        << QStringList{QStringLiteral("abc\u2028"), QString()};
    // Blank and word together need 210, so the rule for leading blanks applies after a separator
    // as it does at the text's start.
    QTest::newRow("leading blanks after a line separator")
        << QStringLiteral("abc\u2028 ") + Letters(20, 'a') << kLineWidth
        << QStringList{QStringLiteral("abc\u2028"), QStringLiteral(" "), Letters(20, 'a')};
    QTest::newRow("a control character takes its room")
        << QStringLiteral("\x01") + Letters(20, 'a') << kLineWidth
        << QStringList{QStringLiteral("\x01") + Letters(19, 'a'), QStringLiteral("a")};
    QTest::newRow("a format character takes none")
        << QStringLiteral("\u200b") + Letters(20, 'a') << kLineWidth
        << QStringList{QStringLiteral("\u200b") + Letters(20, 'a')};
}

void TstBreakRule::displayLines()
{
    QFETCH(QString, text);
    QFETCH(qreal, lineWidth);
    QFETCH(QStringList, expected);
    QCOMPARE(DisplayLines(text, lineWidth), expected);

    // From the width told on, the line is parted as here; it is told only of a line parted at
    // its line separators alone.
    qreal wholeFrom = 0;
    const std::vector<std::uint32_t> starts =
        BreakDisplayLines(text, FixedAdvances(), lineWidth, &wholeFrom);
    // The character before an offset is the one that ended the line. Looking there also stays in
    // range when the offset equals the text's length. With no offsets the result is true, so an
    // unbroken line counts as well.
    const bool separatorsOnly = std::all_of(starts.begin(), starts.end(), [&](std::uint32_t at) {
        return text.at(static_cast<qsizetype>(at) - 1) == QChar(0x2028);
    });
    // A width that is not finite means none was told. The variable starts at 0, which is finite,
    // so a call that left it untouched would not slip past this branch.
    if (std::isfinite(wholeFrom)) {
        QVERIFY(separatorsOnly);
        // Tries the told width itself, half a letter more and one far wider: 70 would be tried as
        // 70, 75 and 1140.
        for (const qreal wider : {wholeFrom, wholeFrom + kLetter / 2, 2 * wholeFrom + 1000})
            QCOMPARE(DisplayLines(text, wider), expected);
    }
    // Broken where every part fits, a line is told a width, and it holds from there on.
    constexpr qreal kRoomy = 1e9;
    qreal fitsFrom = 0;
    BreakDisplayLines(text, FixedAdvances(), kRoomy, &fitsFrom);
    QVERIFY(std::isfinite(fitsFrom));
    // The comparison is with the lines at kRoomy, not with the row's expected ones, which may hold
    // breaks forced by its narrower width.
    QCOMPARE(DisplayLines(text, fitsFrom), DisplayLines(text, kRoomy));
}

// Runs without an application object, which suffices because the widths come from FixedAdvances
// and no font or widget is used.
QTEST_APPLESS_MAIN(TstBreakRule)
#include "tst_breakrule.moc"
