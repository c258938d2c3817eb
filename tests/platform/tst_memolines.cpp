// The memo's display lines as the month command reads them: counting, wrapping, code page 949
// bytes, the 4096-byte cut, long memos, edits and width changes.
#include "Cp949Converter.h"
#include "TMemo.h"
#include "TestSupport.h"
#include "Utf16View.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

constexpr TFontSettings kMemoFont{"굴림체", -13};

// The memo as the data window holds it: a child at the stored place and size, with a sibling
// control to take the focus away.
struct MemoWindow
{
    // The memo and the other control take this window as parent, so it must be declared before
    // them. It deletes both when it goes, and nothing here deletes them by hand.
    QWidget window;
    TMemo* memo = new TMemo(&window);
    QLineEdit* other = new QLineEdit(&window);

    explicit MemoWindow(int memoWidth = 265)
    {
        // The window grows with the memo: the default 265 keeps it at 346, since 265 + 64 is only
        // 329, while 60000 makes it 60064.
        window.resize(std::max(346, memoWidth + 64), 409);
        memo->setGeometry(32, 40, memoWidth, 289);
        memo->SetFont(kMemoFont);
        other->setGeometry(32, 340, 100, 20);
    }

    // Waits until the window is active, since focus and typed keys depend on it. False means the
    // wait ran out, so callers wrap the call in QVERIFY.
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Copies the bytes out by length, so the result needs no terminator and stays good whatever later
// calls do to the storage behind the view.
QByteArray Line(TMemoLines& lines, int index)
{
    const std::string_view line = lines.Get(index);
    return {line.data(), static_cast<qsizetype>(line.size())};
}

// Puts nothing between display lines, so the pieces of a wrapped line join up to its text again,
// while real line breaks leave no trace in the result.
QByteArray AllLinesJoined(TMemoLines& lines)
{
    QByteArray joined;
    const int count = lines.Count();
    for (int i = 0; i < count; ++i)
        joined += Line(lines, i);
    return joined;
}

// Every line ends in a break, the last one too. The tests still expect `count` lines from this
// text, as the empty block after the last break is not counted.
QString NumberedLines(int count, const QString& tail = {})
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("L%1").arg(i, 5, 10, QLatin1Char('0')) + tail + QLatin1Char('\n');
    return text;
}

// The bytes expected for one line of NumberedLines, without its break: 42 gives L00042. The two
// must keep the same format.
QByteArray Numbered(int number, const char* tail = "")
{
    return QStringLiteral("L%1").arg(number, 5, 10, QLatin1Char('0')).toLatin1() + tail;
}

// Memo width at which the text area holds `characters` characters of the memo's font.
int MemoWidthFor(const TMemo& memo, qreal characters)
{
    // The width of one 'x' stands for every character, so the result is right only for text in
    // which all characters are that wide.
    const qreal advance = QFontMetricsF(memo.font()).horizontalAdvance(QLatin1Char('x'));
    const qreal margins = 2 * memo.document()->documentMargin() + 2 * memo.frameWidth();
    return static_cast<int>(characters * advance + margins);
}

// Works on a separate cursor and then hands it to the memo. Without setTextCursor, the keys sent
// afterwards would act at the memo's old position.
void MoveCursorToBlock(TMemo& memo, int block, QTextCursor::MoveOperation where)
{
    QTextCursor cursor(memo.document()->findBlockByNumber(block));
    cursor.movePosition(where);
    memo.setTextCursor(cursor);
}

enum class Edit
{
    TypeInLine,
    InsertLines,
    RemoveLines,
    JoinLines,
    Undo,
    ReplaceAll,
    ReplaceLines,
    SplitLine
};

} // namespace

// Lets Edit travel through addColumn and QFETCH. It has to stand at global scope, after the
// unnamed namespace is closed.
Q_DECLARE_METATYPE(Edit)

class TstMemoLines : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a _data function first and then the test of that name once per row. Each test
    // builds its own MemoWindow, so no text or width carries over from one row to the next.
    void emptyMemoHasNoLines();
    void typedLineWraps_data();
    void typedLineWraps();
    void linesAreCodePage949_data();
    void linesAreCodePage949();
    void lineIsCutAt4096Bytes_data();
    void lineIsCutAt4096Bytes();
    void farLinesAcrossShowAndWidthChanges();
    void editsAreSeen_data();
    void editsAreSeen();
    void agreesWithTheEditorsOwnLayout_data();
    void agreesWithTheEditorsOwnLayout();
    void keyboard();
};

// The document of an empty memo still has one block, yet no line is counted for it. Indexes
// outside the range, negative ones too, give empty bytes.
void TstMemoLines::emptyMemoHasNoLines()
{
    MemoWindow w;
    QCOMPARE(w.memo->Lines->Count(), 0);
    QCOMPARE(Line(*w.memo->Lines, 0), QByteArray());
    QCOMPARE(Line(*w.memo->Lines, -1), QByteArray());
}

void TstMemoLines::typedLineWraps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("breaksAtBlanks");
    QTest::newRow("words") << QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota "
                                             "kappa lambda mu nu xi omicron pi rho")
                           << true;
    // With no blank to break at, the line has to be broken inside the word.
    QTest::newRow("one long word") << QString(90, QLatin1Char('7')) << false;
}

void TstMemoLines::typedLineWraps()
{
    QFETCH(QString, typed);
    QFETCH(bool, breaksAtBlanks);
    MemoWindow w;
    QVERIFY(w.Show());
    w.memo->setFocus();
    QTest::keyClicks(w.memo, typed);
    // Wrapping must stay a matter of display: the text itself gets no breaks.
    QCOMPARE(w.memo->toPlainText(), typed);

    TMemoLines& lines = *w.memo->Lines;
    const int count = lines.Count();
    QVERIFY2(count >= 2, qPrintable(QString::number(count)));
    for (int i = 0; i < count; ++i) {
        const QByteArray line = Line(lines, i);
        QVERIFY(!line.isEmpty());
        QVERIFY(line.size() < typed.size());
        // The blank at a break belongs to the line it ends, which is why the joined lines equal
        // the typed text. The last line is exempt, as it ends with the text and not at a break.
        if (breaksAtBlanks && i + 1 < count)
            QVERIFY2(line.endsWith(' '), line.constData());
    }
    QCOMPARE(AllLinesJoined(lines), typed.toLatin1());
    QCOMPARE(Line(lines, count), QByteArray());
}

void TstMemoLines::linesAreCodePage949_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("hangul, two bytes a syllable")
        << QStringLiteral("가나다") << QByteArray("\xB0\xA1\xB3\xAA\xB4\xD9");
    QTest::newRow("hangul and ascii")
        << QStringLiteral("월 12") << QByteArray("\xBF\xF9") + QByteArray(" 12");
    // The literal is split because a hex escape takes every hex digit that follows: "\x8Cc" would
    // be read as one escape. The first syllable is 8C followed by the letter c.
    QTest::newRow("syllable outside KS X 1001")
        << QStringLiteral("똠방") << QByteArray("\x8C") + QByteArray("c\xB9\xE6");
    // The emoji is two UTF-16 units but one character, so it must give a single question mark. The
    // two Thai letters in the next row give one each.
    QTest::newRow("emoji") << QStringLiteral("a😀b") << QByteArray("a?b");
    QTest::newRow("thai") << QStringLiteral("กข") << QByteArray("??");
}

void TstMemoLines::linesAreCodePage949()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    MemoWindow w;
    QVERIFY(w.Show());
    w.memo->insertPlainText(text + QStringLiteral("\nnext")); // as an input method commits it
    QCOMPARE(w.memo->Lines->Count(), 2);
    QCOMPARE(Line(*w.memo->Lines, 0), bytes);
    QCOMPARE(Line(*w.memo->Lines, 1), QByteArray("next"));
}

void TstMemoLines::lineIsCutAt4096Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("first4096");
    QTest::newRow("ascii") << QString(5000, QLatin1Char('x')) << QByteArray(4096, 'x');
    // At two bytes a syllable, 2100 of them make 4200 bytes. The cut leaves 2048 whole syllables,
    // which is 4096 bytes.
    QTest::newRow("hangul") << QString(2100, QChar(0xAC00)) // 가
                            << QByteArray("\xB0\xA1").repeated(2048);
}

void TstMemoLines::lineIsCutAt4096Bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, first4096);
    MemoWindow w(60000); // wide enough for one display line
    w.memo->Lines->SetText(text + QStringLiteral("\nend"));
    QCOMPARE(w.memo->Lines->Count(), 2);
    QCOMPARE(Line(*w.memo->Lines, 0), first4096);
    // The bytes past the cut are dropped, not carried into a further line: the next index already
    // holds the next text line.
    QCOMPARE(Line(*w.memo->Lines, 1), QByteArray("end"));
}

void TstMemoLines::farLinesAcrossShowAndWidthChanges()
{
    // Each text line is 27 characters with a blank after the 18th: one display line when wide,
    // two when the text area holds about 22 characters.
    MemoWindow w;
    TMemo& memo = *w.memo;
    const int wide = MemoWidthFor(memo, 40);
    // The extra half character keeps rounding down to whole pixels from costing a column. The part
    // up to and including the blank takes 18 columns and fits, the 10 characters after it do not.
    const int narrow = MemoWidthFor(memo, 22.5);
    TMemoLines& lines = *memo.Lines;
    memo.resize(wide, memo.height());
    lines.SetText(NumberedLines(10000, QStringLiteral("-abcdefghij klmnopqrst")));

    // A QCOMPARE that fails in here leaves only the lambda: the test is marked as failed, but the
    // steps after the call still run.
    const auto checkWide = [&] {
        QCOMPARE(lines.Count(), 10000);
        QCOMPARE(Line(lines, 5000), Numbered(5000, "-abcdefghij klmnopqrst"));
        QCOMPARE(Line(lines, 9999), Numbered(9999, "-abcdefghij klmnopqrst"));
        QCOMPARE(Line(lines, 10000), QByteArray());
    };
    const auto checkNarrow = [&] {
        QCOMPARE(lines.Count(), 20000);
        QCOMPARE(Line(lines, 10000), Numbered(5000, "-abcdefghij "));
        QCOMPARE(Line(lines, 10001), QByteArray("klmnopqrst"));
        QCOMPARE(Line(lines, 19999), QByteArray("klmnopqrst"));
    };

    checkWide(); // never shown
    // Qt holds back the resize event of a hidden widget until it is shown, so the new width has to
    // count before any such event arrives.
    memo.resize(narrow, memo.height());
    checkNarrow(); // width change before the first show
    QVERIFY(w.Show());
    checkNarrow();
    memo.resize(wide, memo.height());
    checkWide(); // width change while shown
}

// Every edit runs on a hidden and on a shown memo. `count` is the number of display lines
// afterwards, and `probe` is a line at or below the edit whose index or content shows whether the
// edit was taken in.
void TstMemoLines::editsAreSeen_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("probe");
    QTest::addColumn<QByteArray>("expected");
    for (const bool shown : {false, true}) {
        const char* how = shown ? "shown" : "hidden";
        QTest::addRow("%s: typed into line 5000", how)
            << shown << Edit::TypeInLine << 10000 << 5000 << Numbered(5000, "Z");
        QTest::addRow("%s: lines inserted above", how)
            << shown << Edit::InsertLines << 10003 << 5003 << Numbered(5000);
        QTest::addRow("%s: lines removed above", how)
            << shown << Edit::RemoveLines << 9900 << 5000 << Numbered(5100);
        QTest::addRow("%s: two lines joined", how)
            << shown << Edit::JoinLines << 9999 << 4999 << Numbered(4999) + Numbered(5000);
        QTest::addRow("%s: typing undone", how)
            << shown << Edit::Undo << 10000 << 5000 << Numbered(5000);
        QTest::addRow("%s: text replaced", how)
            << shown << Edit::ReplaceAll << 2 << 1 << QByteArray("second");
        QTest::addRow("%s: lines pasted over lines", how)
            << shown << Edit::ReplaceLines << 10000 << 102 << QByteArray("c");
        QTest::addRow("%s: line split by a paste", how)
            << shown << Edit::SplitLine << 10003 << 103 << QByteArray("c100");
    }
}

void TstMemoLines::editsAreSeen()
{
    QFETCH(bool, shown);
    QFETCH(Edit, edit);
    QFETCH(int, count);
    QFETCH(int, probe);
    QFETCH(QByteArray, expected);
    MemoWindow w;
    if (shown)
        QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    memo.Lines->SetText(NumberedLines(10000));
    // Read everything once, so that the lines are laid out and converted before the edit.
    QCOMPARE(memo.Lines->Count(), 10000);
    QCOMPARE(AllLinesJoined(*memo.Lines).size(), 60000);

    QTextCursor cursor(memo.document());
    switch (edit) {
    case Edit::TypeInLine:
        MoveCursorToBlock(memo, 5000, QTextCursor::EndOfBlock);
        QTest::keyClicks(&memo, QStringLiteral("Z"));
        break;
    case Edit::InsertLines:
        cursor = QTextCursor(memo.document()->findBlockByNumber(100));
        cursor.insertText(QStringLiteral("new\nnew\nnew\n"));
        break;
    case Edit::RemoveLines:
        cursor = QTextCursor(memo.document()->findBlockByNumber(100));
        cursor.setPosition(memo.document()->findBlockByNumber(200).position(),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
    case Edit::JoinLines:
        MoveCursorToBlock(memo, 4999, QTextCursor::EndOfBlock);
        QTest::keyClick(&memo, Qt::Key_Delete);
        break;
    case Edit::Undo:
        MoveCursorToBlock(memo, 5000, QTextCursor::EndOfBlock);
        QTest::keyClicks(&memo, QStringLiteral("Z"));
        // Reading the line here makes sure the typed version has been seen before the undo.
        // Otherwise a line kept from before the typing would pass the final check.
        QCOMPARE(Line(*memo.Lines, 5000), Numbered(5000, "Z"));
        memo.undo();
        break;
    case Edit::ReplaceAll:
        memo.Lines->SetText(QStringLiteral("first\nsecond\n"));
        break;
    case Edit::SplitLine:
        cursor = QTextCursor(memo.document()->findBlockByNumber(100));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        // The middle line pasted is too long for the memo and takes two display lines.
        cursor.insertText(QStringLiteral("a\n") + QStringLiteral("wrap me ").repeated(8) +
                          QStringLiteral("\nc"));
        break;
    case Edit::ReplaceLines: // text over lines 100 to 102 from the middle of 100 on
        cursor = QTextCursor(memo.document()->findBlockByNumber(100));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        cursor.setPosition(memo.document()->findBlockByNumber(103).position(),
                           QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("a\nb\nc\n"));
        QCOMPARE(Line(*memo.Lines, 100), QByteArray("L00a"));
        QCOMPARE(Line(*memo.Lines, 101), QByteArray("b"));
        break;
    }
    QCOMPARE(memo.Lines->Count(), count);
    QCOMPARE(Line(*memo.Lines, probe), expected);
    if (count > 100) {
        QCOMPARE(Line(*memo.Lines, 99), Numbered(99));
        QCOMPARE(Line(*memo.Lines, count - 1), Numbered(9999));
    }
}

void TstMemoLines::agreesWithTheEditorsOwnLayout_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("ascii with blanks") << QStringLiteral("abcd efgh ");
    QTest::newRow("ascii without blanks") << QStringLiteral("0123456789");
    QTest::newRow("hangul and ascii") << QStringLiteral("한글 ab");
}

void TstMemoLines::agreesWithTheEditorsOwnLayout()
{
    // Lines of every length around the memo's width, compared with the display lines of the
    // editor's own layout of the same text.
    QFETCH(QString, pattern);
    MemoWindow w;
    QVERIFY(w.Show());
    QString text;
    // Eleven repeats cover all 100 characters for the ten-character patterns. The mixed pattern
    // has five, so from length 55 on its line stays at 55 characters.
    for (int length = 0; length <= 100; ++length)
        text += pattern.repeated(11).left(length) + QLatin1Char('\n');
    TMemo& memo = *w.memo;
    memo.Lines->SetText(text);
    // Counted before the loop below lays out the blocks, so the answer cannot lean on that work.
    const int count = memo.Lines->Count();

    QStringList editorLines;
    QAbstractTextDocumentLayout* layout = memo.document()->documentLayout();
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block); // lays the block out if it is not
        const QTextLayout* blockLayout = block.layout();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            editorLines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    QCOMPARE(editorLines.last(), QString()); // the empty line after the last break
    editorLines.removeLast();
    QCOMPARE(count, editorLines.size());
    // The text has 101 lines, of lengths 0 to 100, so a higher count proves that wrapping took
    // place and the comparison is not an empty one.
    QVERIFY(count > 101); // some lines wrapped
    Cp949Converter converter;
    for (int i = 0; i < count; ++i) {
        const QString& expected = editorLines.at(i);
        // The expected bytes come from the converter, so this checks where lines break. The bytes
        // themselves are checked against literals in linesAreCodePage949.
        const std::string bytes = converter.Encode(Utf16View(expected));
        QCOMPARE(Line(*memo.Lines, i), QByteArray::fromStdString(bytes));
    }
}

void TstMemoLines::keyboard()
{
    MemoWindow w;
    QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("ab"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, QStringLiteral("cd"));
    // A text edit normally answers Shift+Enter with a line separator inside the same block. As
    // toPlainText shows both kinds as a newline, only the block count below tells them apart.
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&memo, QStringLiteral("ef"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab\ncd\nef"));
    QCOMPARE(memo.document()->blockCount(), 3); // Shift+Enter made a real line break too
    QCOMPARE(memo.Lines->Count(), 3);

    // Tab must leave the text alone and pass the focus on to the sibling control.
    QTest::keyClick(&memo, Qt::Key_Tab);
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab\ncd\nef"));
    QVERIFY(w.other->hasFocus());
}

TAPPLICATION_TEST_MAIN(TstMemoLines)
#include "tst_memolines.moc"
