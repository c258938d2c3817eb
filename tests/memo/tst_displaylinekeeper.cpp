// The keeper of the memo's display lines without Qt's document: text lines replaced, broken at
// the width and read as code page 949 bytes; a changed line broken anew from the change on as it
// would be broken whole; and text the layout must draw to know its lines read as drawn.
#include "DisplayLineKeeper.h"

#include <QTest>
#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Each character one unit wide, a Hangul syllable two: as a fixed-pitch Korean face draws them.
class FixedAdvances final : public Advances
{
public:
    // Only the first UTF-16 unit decides the width, so `character` must not be empty. A combining
    // mark counts as one unit like a letter.
    qreal Of(QStringView character) const override
    {
        return character.front().unicode() >= 0xAC00 && character.front().unicode() <= 0xD7A3 ? 2
                                                                                              : 1;
    }
    qreal TabStop() const override { return 8; }
};

// Ten units hold ten ASCII letters or five Hangul syllables; the rows below are worked out from
// this number.
constexpr qreal kLineWidth = 10;

// The rule's own starts: plain text needs no layout.
const auto kRuleStarts = [](std::span<const std::uint32_t> rule) {
    // A start is an offset in the text line where a further display line begins. The first line's
    // 0 is not listed, so n starts mean n + 1 display lines. The span owns nothing, hence the
    // copy.
    return std::vector<std::uint32_t>(rule.begin(), rule.end());
};

void SetLines(DisplayLineKeeper& keeper, const FixedAdvances& widths, const QStringList& lines)
{
    DisplayLineKeeper::LineBatch batch(keeper, widths, kLineWidth);
    for (const QString& line : lines)
        batch.Add(line, kRuleStarts);
    keeper.Replace(0, keeper.Text().LineCount(), std::move(batch));
}

QList<QByteArray> DisplayLines(const DisplayLineKeeper& keeper)
{
    QList<QByteArray> lines;
    for (std::size_t i = 0; i < keeper.Text().DisplayLineCount(); ++i) {
        const std::string_view line = keeper.Text().DisplayLine(i);
        // Copies the bytes, so the list stays valid when the keeper is changed afterwards.
        lines.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    }
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test; one with a `_data` partner runs once for every row
// that partner adds.
class TstDisplayLineKeeper : public QObject
{
    Q_OBJECT

private slots:
    void replacedLines_data();
    void replacedLines();
    void longDisplayLineIsCutAt4096Bytes();
    void changedLineBreaksAsAWhole_data();
    void changedLineBreaksAsAWhole();
    void shapedTextIsReadAsDrawn();
};

void TstDisplayLineKeeper::replacedLines_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QList<QByteArray>>("displayLines");

    // Thirteen letters without a space are cut inside the word, after ten units; "cc dd" takes
    // five and stays whole. Two text lines make three display lines.
    QTest::newRow("a new text, broken at the width")
        << QStringList() << 0 << 0 << QStringList{"aaaaaaaaaabbb", "cc dd"}
        << QList<QByteArray>{"aaaaaaaaaa", "bbb", "cc dd"};
    QTest::newRow("lines inside replaced, those around kept")
        << QStringList{"one", "two", "three"} << 1 << 1 << QStringList{"2a", "2b"}
        << QList<QByteArray>{"one", "2a", "2b", "three"};
    QTest::newRow("lines removed") << QStringList{"one", "two", "three"} << 0 << 2
                                   << QStringList{"x"} << QList<QByteArray>{"x", "three"};
    // `first` equals the line count here and nothing is removed, so the line is added at the end.
    QTest::newRow("an empty line is one display line")
        << QStringList{"one"} << 1 << 0 << QStringList{""} << QList<QByteArray>{"one", ""};
    // Five syllables fill the ten units and give ten bytes; the sixth starts the next display
    // line.
    QTest::newRow("Hangul in code page 949 bytes, two units each")
        << QStringList() << 0 << 0 << QStringList{QStringLiteral("가나다라마바")}
        << QList<QByteArray>{QByteArray::fromHex("b0a1b3aab4d9b6f3b8b6"),
                             QByteArray::fromHex("b9d9")};
    // One text line all the same: the separator adds a display line but no text line, and its own
    // bytes appear in neither.
    QTest::newRow("a line separator ends its display line, unread")
        << QStringList() << 0 << 0 << QStringList{QStringLiteral("ab\u2028cd")}
        << QList<QByteArray>{"ab", "cd"};
}

void TstDisplayLineKeeper::replacedLines()
{
    QFETCH(QStringList, before);
    QFETCH(int, first);
    QFETCH(int, removed);
    QFETCH(QStringList, added);
    QFETCH(QList<QByteArray>, displayLines);
    FixedAdvances widths;
    DisplayLineKeeper keeper;
    SetLines(keeper, widths, before);
    DisplayLineKeeper::LineBatch batch(keeper, widths, kLineWidth);
    for (const QString& line : added)
        batch.Add(line, kRuleStarts);
    keeper.Replace(static_cast<std::size_t>(first), static_cast<std::size_t>(removed),
                   std::move(batch));
    // This counts text lines, not display lines: one of three replaced by two gives 3 - 1 + 2 = 4.
    QCOMPARE(keeper.Text().LineCount(),
             static_cast<std::size_t>(before.size() - removed + added.size()));
    QCOMPARE(DisplayLines(keeper), displayLines);
}

// The edit control reads a display line into a buffer of 4096 bytes: the rest of a longer one is
// not read, however wide the memo.
void TstDisplayLineKeeper::longDisplayLineIsCutAt4096Bytes()
{
    FixedAdvances widths;
    DisplayLineKeeper keeper;
    // Both lines are 5000 units wide, far below this width, so neither is broken and only the byte
    // limit can shorten them.
    DisplayLineKeeper::LineBatch batch(keeper, widths, 100'000);
    batch.Add(QString(5000, QLatin1Char('a')), kRuleStarts);
    // 2500 syllables are 5000 bytes; the limit leaves 2048 whole ones, 4096 bytes, with no
    // syllable split.
    batch.Add(QString(2500, QChar(0xAC00)), kRuleStarts);
    keeper.Replace(0, keeper.Text().LineCount(), std::move(batch));
    QCOMPARE(DisplayLines(keeper), (QList<QByteArray>{QByteArray(4096, 'a'),
                                                      QByteArray::fromHex("b0a1").repeated(2048)}));
}

void TstDisplayLineKeeper::changedLineBreaksAsAWhole_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changedAt");
    // Sixty characters, two groups to a ten-unit line, so six full display lines stand ahead of an
    // edit made at `words.size()`.
    const QString words = QStringLiteral("1234 ").repeated(12);
    QTest::newRow("typed at the end") << words << words + QStringLiteral("x") << words.size();
    // The texts agree up to offset 65, past "aaaa ". The last lines go from "aaaa bbbb", "cccc
    // dddd" to "aaaa cccc", "dddd".
    QTest::newRow("a word taken out pulls the next ones up")
        << words + QStringLiteral("aaaa bbbb cccc dddd") << words + QStringLiteral("aaaa cccc dddd")
        << words.size() + 5;
    // Fifteen b's do not fit behind "aaaaa ", but three do, 6 + 3 = 9 units. The change at offset
    // 69 can thus alter a display line that ended before it, which breaking anew only from the
    // line holding the change would miss.
    QTest::newRow("the line before the change takes from it")
        << words + QStringLiteral("aaaaa bbbbbbbbbbbbbbb") << words + QStringLiteral("aaaaa bbb")
        << words.size() + 9;
    // With the change at 0 no earlier break can be kept, and every later character moves by one.
    QTest::newRow("typed at the start") << words << QStringLiteral("x") + words << 0;
    QTest::newRow("Hangul typed in the middle")
        << words + words << words + QStringLiteral("가나다") + words << words.size();
}

void TstDisplayLineKeeper::changedLineBreaksAsAWhole()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, changedAt);
    FixedAdvances widths;
    DisplayLineKeeper changed;
    SetLines(changed, widths, {QStringLiteral("above"), before, QStringLiteral("below")});
    DisplayLineKeeper::LineBatch batch(changed, widths, kLineWidth);
    QCOMPARE(batch.AddChanged(after, 1, changedAt, kRuleStarts),
             BreakDisplayLines(after, widths, kLineWidth).size() + 1);
    changed.Replace(1, 1, std::move(batch));

    DisplayLineKeeper whole;
    SetLines(whole, widths, {QStringLiteral("above"), after, QStringLiteral("below")});
    QCOMPARE(DisplayLines(changed), DisplayLines(whole));
    // The starts are compared as well as the bytes, since equal bytes need not mean equal offsets:
    // a line separator takes up a place in the text but is not read.
    const std::span<const std::uint32_t> starts = changed.Text().DisplayStarts(1);
    const std::span<const std::uint32_t> expected = whole.Text().DisplayStarts(1);
    // Given both ends of both ranges, std::equal also fails when the numbers of starts differ.
    QVERIFY(std::equal(starts.begin(), starts.end(), expected.begin(), expected.end()));
}

// Where shaping may join characters, the layout says where the drawn lines start, and those are
// the lines read, whatever the rule found.
void TstDisplayLineKeeper::shapedTextIsReadAsDrawn()
{
    FixedAdvances widths;
    DisplayLineKeeper keeper;
    // Fourteen units with the accent counted as one, so the rule has to break it and has a start
    // to hand to the layout.
    const QString shaped = QStringLiteral("abcde\u0301fghijklm"); // a combining accent
    std::vector<std::uint32_t> ruleStarts;
    DisplayLineKeeper::LineBatch batch(keeper, widths, kLineWidth);
    const std::size_t count = batch.Add(shaped, [&](std::span<const std::uint32_t> rule) {
        ruleStarts.assign(rule.begin(), rule.end());
        // An answer the width alone would not give: four units, then the remaining ten. Lines that
        // follow it cannot have come from the rule.
        return std::vector<std::uint32_t>{4};
    });
    keeper.Replace(0, keeper.Text().LineCount(), std::move(batch));
    QVERIFY(!ruleStarts.empty()); // the layout was asked, with the rule's lines
    QCOMPARE(count, 2u);
    QCOMPARE(DisplayLines(keeper).size(), 2);
    QCOMPARE(DisplayLines(keeper).front(), QByteArray("abcd"));

    // Plain text never asks the layout.
    bool asked = false;
    DisplayLineKeeper::LineBatch plain(keeper, widths, kLineWidth);
    // Nineteen units need more than one display line, so the callback is not left out merely
    // because the text fits. This batch never goes into the keeper; only the asking matters.
    plain.Add(QStringLiteral("plain text of ascii"), [&](std::span<const std::uint32_t> rule) {
        asked = true;
        return std::vector<std::uint32_t>(rule.begin(), rule.end());
    });
    QVERIFY(!asked);
}

// No application object is needed: the widths come from FixedAdvances, not from a font.
QTEST_APPLESS_MAIN(TstDisplayLineKeeper)
#include "tst_displaylinekeeper.moc"
