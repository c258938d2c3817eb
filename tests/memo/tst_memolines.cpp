// The memo's display lines as the month command reads them: where long lines break (checked
// against both what is read and what is drawn), counting, code page 949 bytes, the 4096-byte
// cut, long memos, edits, width and font changes, and the keyboard on wrapped lines.
#include "Cp949Converter.h"
#include "EditorLines.h"
#include "FontMapping.h"
#include "OneLine.h"
#include "PaintedRegion.h"
#include "TMemo.h"
#include "TestSupport.h"
#include "Utf16View.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <random>

namespace {

// MemoWindow sets this font before a test puts text in, so the widths measured from memo.font()
// belong to the font the lines break with.
constexpr TFontSettings kMemoFont{"굴림체", -13};

// The memo as the data window holds it: a child at the stored place and size, with a sibling
// control to take the focus away.
struct MemoWindow
{
    // Declared first because the two controls below are created as its children. The window also
    // deletes them, so the plain pointers need no cleanup and must not outlive it.
    QWidget window;
    TMemo* memo = new TMemo(&window);
    QLineEdit* other = new QLineEdit(&window);

    explicit MemoWindow(int memoWidth = 265)
    {
        window.resize(std::max(346, memoWidth + 64), 409);
        memo->setGeometry(32, 40, memoWidth, 289);
        memo->SetFont(MapFont(kMemoFont));
        other->setGeometry(32, 340, 100, 20);
    }

    // Waits until the window is active, not merely visible, because the keyboard tests need the
    // focus. False means that it did not become active in time, so callers wrap it in QVERIFY.
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Copies the bytes out at once, so the result does not depend on how long the view returned by Get
// stays valid.
QByteArray Line(TMemoLines& lines, int index)
{
    const std::string_view line = lines.Get(index);
    return {line.data(), static_cast<qsizetype>(line.size())};
}

// Reads every line in order, which also makes the memo convert all of them. The joined bytes hold
// no line ends.
QByteArray AllLinesJoined(TMemoLines& lines)
{
    QByteArray joined;
    const int count = lines.Count();
    for (int i = 0; i < count; ++i)
        joined += Line(lines, i);
    return joined;
}

// Each text line is "L", five digits and the tail, so without a tail it is six characters: number
// 42 gives "L00042". The text ends in a line end, and the tests expect no extra memo line for the
// empty block after it.
QString NumberedLines(int count, const QString& tail = {})
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("L%1").arg(i, 5, 10, QLatin1Char('0')) + tail + QLatin1Char('\n');
    return text;
}

// The bytes that NumberedLines leads a test to expect for one line. Both must format the number
// the same way, or every probe fails.
QByteArray Numbered(int number, const char* tail = "")
{
    return QStringLiteral("L%1").arg(number, 5, 10, QLatin1Char('0')).toLatin1() + tail;
}

// The font's own measure of the text, without laying it out. It serves for printed characters; for
// those that are not printed the tests use DrawnAdvance.
qreal Advance(const TMemo& memo, const QString& text)
{
    return QFontMetricsF(memo.font()).horizontalAdvance(text);
}

// The room `character` takes when drawn between letters, on a line of its own text layout.
qreal DrawnAdvance(const TMemo& memo, QChar character)
{
    // Lays the text out on one line so wide that it cannot break, and takes the width the text
    // really fills. The difference between "aa" + character + "aa" and "aaaa" is then the
    // character's share, zero for one that is drawn with no room.
    const auto drawnWidth = [&memo](const QString& text) {
        QTextLayout layout(text, memo.font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        return line.naturalTextWidth();
    };
    const QString letters(4, QLatin1Char('a'));
    return drawnWidth(letters.left(2) + character + letters.left(2)) - drawnWidth(letters);
}

// Memo width at which the text area holds `characters` characters of the memo's font.
int MemoWidthFor(const TMemo& memo, qreal characters)
{
    // The margin and the frame each take room at both sides. The cast below drops the fraction of
    // a pixel, which is why callers ask for half a character more than they need: 20.5 still holds
    // 20 letters.
    const qreal margins = 2 * memo.document()->documentMargin() + 2 * memo.frameWidth();
    return static_cast<int>(characters * Advance(memo, QStringLiteral("x")) + margins);
}

QList<QByteArray> ReadLines(TMemoLines& lines)
{
    QList<QByteArray> read;
    const int count = lines.Count();
    for (int i = 0; i < count; ++i)
        read << Line(lines, i);
    return read;
}

// Brings expected text into the form in which the memo gives its lines: code page 949, at most
// 4096 bytes a line. The tests can so list their lines as readable text.
QList<QByteArray> Encoded(const QStringList& lines)
{
    Cp949Converter converter;
    QList<QByteArray> encoded;
    for (const QString& line : lines)
        encoded << QByteArray::fromStdString(converter.Encode(Utf16View(line))).left(4096);
    return encoded;
}

// What is read is what is drawn, line for line.
bool ReadAsDrawn(TMemo& memo)
{
    // Reads through Lines first and asks the editor's layout afterwards, so the lines read are not
    // prepared by the look at the drawn ones.
    const QList<QByteArray> read = ReadLines(*memo.Lines);
    QList<QByteArray> drawn = EditorDisplayLines(memo);
    // Only the drawn side is cut. A line read with more than 4096 bytes therefore still differs
    // and fails.
    for (QByteArray& line : drawn)
        line.truncate(4096);
    if (read == drawn)
        return true;
    // QVERIFY2 in the callers prints just the text, so the two lists are written here, where the
    // line that differs can be seen.
    qWarning() << "read" << read << "\ndrawn" << drawn;
    return false;
}

// Every drawn display line fits into the text area, but for the blanks and tab that hang at its
// end and a line of one character too wide for any.
bool DrawnLinesFit(TMemo& memo)
{
    const qreal width = memo.LineWidth();
    QTextDocument* document = memo.document();
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        // Called for its effect: it makes sure that the block has lines before they are walked. A
        // block without them would have a line count of 0 and pass unchecked.
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout& layout = *block.layout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // Takes off what may hang past the edge: one tab at the very end, then the blanks
            // before it. "ab", two blanks and a tab leave "ab". A tab with blanks after it stays
            // and is measured, since the tab is looked for first.
            QString text = block.text().mid(line.textStart(), line.textLength());
            if (text.endsWith(QLatin1Char('\t')))
                text.chop(1);
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
            // True when the rest is a single character as the reader sees it, marks included. Such
            // a line may be wider than the memo, since it cannot be broken further. If nothing is
            // left the width below is 0 and the line passes anyway.
            const bool oneCharacter = characters.toNextBoundary() >= text.size();
            // Measured on the line as laid out, so shaping and tab stops count as they are drawn.
            // The hanging end is left out because the text was shortened first.
            const qreal drawn = line.cursorToX(line.textStart() + static_cast<int>(text.size())) -
                                line.cursorToX(line.textStart());
            // The small allowance absorbs rounding in the sums of advances; a line exactly as wide
            // as the text area must not fail.
            if (drawn > width + 1e-9 && !oneCharacter) {
                qWarning() << "drawn wider than" << width << ":" << text << drawn;
                return false;
            }
        }
    }
    return true;
}

// The rows below are written for a memo whose text area holds this many ASCII characters.
constexpr int kColumns = 20;

// Where a row's text breaks, told from the font's advances: a fixed count of characters, or
// as many of a kind as fit into the text area.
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

// Edits on a memo whose lines wrap.
enum class Change
{
    TypeIntoWrappedLine,
    DeleteFromWrappedLine,
    PasteAcrossWrappedLines,
    TwoEditsThenOneRead,
    BlocksInsertedBeforeLastRead,
    BlocksInsertedAfterLastRead,
    BlocksRemovedBeforeLastRead,
    BlocksRemovedAfterLastRead,
    PasteUndone,
    NarrowerMemo,
    LargerFont,
    DrawnInsideAnEditBlock
};

// Tells longLinesBreak how to get a row's expected lines. Listed rows hold for any fixed-pitch
// face, as only ASCII counts in them; the others depend on how wide the font makes Hangul, emoji,
// tabs or unprinted characters, so their lines are worked out when the test runs.
enum class Break
{
    Listed,      // the lines as listed
    WholeHangul, // a run of one Hangul syllable, as many a line as fit
    HangulWords, // two-syllable words each with a blank, as many a line as fit
    ByAdvances,  // a run of ASCII with one wide character at a given place
    AfterTab,    // ASCII with a tab: what fits after the tab stop
    AsDrawn,     // one character, then ASCII: what fits after it, as wide as it is drawn
};

// The face the memo draws with.
enum class Face
{
    Stored,         // the stored face's, with Hangul of its own
    LatinFixedOnly, // a fixed-pitch face without Hangul, which the system's fallback draws
};

// A fixed-pitch face without Hangul whose lines with Hangul, drawn from the system's fallback
// face, Qt lays out higher or deeper than its lines without: the memo's stand-in on a Windows
// without the Korean faces.
QFont FixedPitchFaceOfOtherHangulHeights(const QString& latin, const QString& hangul)
{
    for (const QString& family : QFontDatabase::families()) {
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        if (family.startsWith(u'@') || !QFontDatabase::isFixedPitch(family) ||
            systems.contains(QFontDatabase::Korean) || !systems.contains(QFontDatabase::Latin))
            continue;
        QFont font(family);
        font.setPixelSize(13);
        const OneLine without = LayOutOneLine(latin, font);
        const OneLine with = LayOutOneLine(hangul, font);
        if (with.ascent != without.ascent || with.descent != without.descent)
            return font;
    }
    return {};
}

// Moves the memo's own cursor, which is where typed keys act. A QTextCursor made on the document
// would leave it where it was.
void MoveCursorToBlock(TMemo& memo, int block, QTextCursor::MoveOperation where)
{
    QTextCursor cursor(memo.document()->findBlockByNumber(block));
    cursor.movePosition(where);
    memo.setTextCursor(cursor);
}

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Face)

class TstMemoLines : public QObject
{
    Q_OBJECT

private slots:
    void emptyMemoHasNoLines();
    void longLinesBreak_data();
    void longLinesBreak();
    void linesAreCodePage949_data();
    void linesAreCodePage949();
    void lineIsCutAt4096Bytes_data();
    void lineIsCutAt4096Bytes();
    void farLinesAcrossShowAndWidthChanges();
    void widthChangesBreakAsAWholeText();
    void narrowMemoNeverScrollsSideways();
    void selectionAcrossLinesIsRepaintedWhole();
    void editsAreSeen_data();
    void editsAreSeen();
    void editsKeepWhatIsReadAsDrawn_data();
    void editsKeepWhatIsReadAsDrawn();
    void randomTextsAreReadAsDrawn();
    void randomTextsFitAsDrawn();
    void randomEditsOfALongLineBreakAsAWholeText();
    void keysMoveByDisplayLines();
    void keyboard();
    void tabReachesTheEditControlsStop();
    void linesStandEvenly_data();
    void linesStandEvenly();
    void newTextStartsAfresh();
};

// A text document has one block even when it is empty, yet the memo must report no lines. Reading
// past the end or before the start gives an empty line instead of failing.
void TstMemoLines::emptyMemoHasNoLines()
{
    MemoWindow w;
    QCOMPARE(w.memo->Lines->Count(), 0);
    QCOMPARE(Line(*w.memo->Lines, 0), QByteArray());
    QCOMPARE(Line(*w.memo->Lines, -1), QByteArray());
}

void TstMemoLines::longLinesBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Break>("rule");
    QTest::addColumn<QStringList>("expected"); // for Break::Listed

    // Ten equal records of 16 characters, each ending in the blank where the line must break. The
    // joined list is the text and the list itself is the expectation, so the two cannot drift
    // apart.
    const auto records = [](QChar separator) {
        QString record = QStringLiteral("001..|06|03|11| ");
        record.replace(QLatin1Char('|'), separator);
        return QStringList(10, record);
    };
    for (const QChar separator : {QLatin1Char('|'), QLatin1Char('-'), QLatin1Char('/')}) {
        const QStringList lines = records(separator);
        QTest::addRow("ten records with '%c'", separator.toLatin1())
            << lines.join(QString()) << Break::Listed << lines;
    }
    QTest::newRow("the blank is the only break")
        << QStringLiteral("0123456789012345678901234567890 12345|789") << Break::Listed
        << QStringList{QStringLiteral("01234567890123456789"), QStringLiteral("01234567890 "),
                       QStringLiteral("12345|789")};
    QTest::newRow("blanks across the edge stay whole")
        << QStringLiteral("abcdefghijklmnopq      rst") << Break::Listed
        << QStringList{QStringLiteral("abcdefghijklmnopq      "), QStringLiteral("rst")};
    QTest::newRow("leading blanks that fit, then a word too long")
        << QStringLiteral("   abcdefghijklmnopqrstuvwxyz") << Break::Listed
        << QStringList{QStringLiteral("   "), QStringLiteral("abcdefghijklmnopqrst"),
                       QStringLiteral("uvwxyz")};
    // 26 characters in all: the blank alone, then 20 letters, then the five left over.
    QTest::newRow("one leading blank, then a word too long")
        << QStringLiteral(" ") + QString(kColumns + 5, QLatin1Char('a')) << Break::Listed
        << QStringList{QStringLiteral(" "), QString(kColumns, QLatin1Char('a')),
                       QString(5, QLatin1Char('a'))};
    QTest::newRow("leading blanks, then a word that fits")
        << QStringLiteral("  abc defghijklmnopqrstu") << Break::Listed
        << QStringList{QStringLiteral("  abc "), QStringLiteral("defghijklmnopqrstu")};
    QTest::newRow("leading blanks across the edge")
        << QString(kColumns + 2, QLatin1Char(' ')) + QStringLiteral("abc") << Break::Listed
        << QStringList{QString(kColumns + 2, QLatin1Char(' ')), QStringLiteral("abc")};
    // The separator ends the first line but is not among the bytes read, so "abc" is expected
    // without it. The blank and 20 letters then need 21 columns, one too many, and the blank
    // stands alone.
    QTest::newRow("leading blanks after a line separator")
        << QStringLiteral("abc\u2028 ") + QString(kColumns, QLatin1Char('a')) << Break::Listed
        << QStringList{QStringLiteral("abc"), QStringLiteral(" "),
                       QString(kColumns, QLatin1Char('a'))};
    QTest::newRow("a word longer than a line")
        << QStringLiteral("abc defghijklmnopqrstuvwxyz0123") << Break::Listed
        << QStringList{QStringLiteral("abc "), QStringLiteral("defghijklmnopqrstuvw"),
                       QStringLiteral("xyz0123")};
    QTest::newRow("no break at punctuation")
        << QStringLiteral("abcdefghijklmnopq?,.|-/stu") << Break::Listed
        << QStringList{QStringLiteral("abcdefghijklmnopq?,."), QStringLiteral("|-/stu")};
    QTest::newRow("punctuation before the last blank")
        << QStringLiteral("abcdefgh ijklmnop?,.stu") << Break::Listed
        << QStringList{QStringLiteral("abcdefgh "), QStringLiteral("ijklmnop?,.stu")};
    QTest::newRow("hangul without blanks")
        << QString(25, QChar(0xAC00)) << Break::WholeHangul << QStringList();
    QTest::newRow("hangul with blanks")
        << QStringLiteral("한글 ").repeated(9) << Break::HangulWords << QStringList();
    // No lines are listed because the font decides on which side of the break the syllable falls.
    // The same holds for the next two rows.
    QTest::newRow("a wide character exactly at the edge")
        << QString(kColumns - 2, QLatin1Char('x')) + QChar(0xAC00) + QLatin1Char('y')
        << Break::ByAdvances << QStringList();
    QTest::newRow("a wide character across the edge")
        << QString(kColumns - 1, QLatin1Char('x')) + QChar(0xAC00) + QLatin1Char('y')
        << Break::ByAdvances << QStringList();
    QTest::newRow("a surrogate pair at the edge")
        << QString(kColumns - 1, QLatin1Char('x')) + QStringLiteral("😀z") << Break::ByAdvances
        << QStringList();
    QTest::newRow("a tab near the edge")
        << QStringLiteral("abcdefgh\tijklmnopqrstuvwxyz") << Break::AfterTab << QStringList();
    // Characters that are not printed take the room they are drawn with, whatever that is.
    for (const auto& [name, character] :
         {std::pair{"a control character", u'\x01'},
          std::pair{"the last control character", u'\x1f'}, std::pair{"delete", u'\x7f'},
          std::pair{"a C1 control character", u'\x85'}, std::pair{"a soft hyphen", u'\u00ad'},
          std::pair{"a zero-width space", u'\u200b'}, std::pair{"a zero-width joiner", u'\u200d'},
          std::pair{"a left-to-right mark", u'\u200e'}, std::pair{"a word joiner", u'\u2060'},
          std::pair{"a byte order mark", u'\ufeff'}}) {
        // With 20.5 columns, a character drawn without room leaves all 20 letters on its line, and
        // one as wide as a letter leaves 19 and pushes the last one down.
        QTest::addRow("%s, then a full line", name)
            << QChar(character) + QString(kColumns, QLatin1Char('a')) << Break::AsDrawn
            << QStringList();
    }
    QTest::newRow("a line separator ends a line")
        << QStringLiteral("abc\u2028def") << Break::Listed
        << QStringList{QStringLiteral("abc"), QStringLiteral("def")};
}

void TstMemoLines::longLinesBreak()
{
    QFETCH(QString, text);
    QFETCH(Break, rule);
    QFETCH(QStringList, expected);
    MemoWindow w;
    TMemo& memo = *w.memo;
    // The resize comes before anything is measured, since LineWidth below must be that of the
    // final size. The half column keeps a 20th letter from being lost to rounding.
    memo.resize(MemoWidthFor(memo, kColumns + 0.5), memo.height());
    const qreal x = Advance(memo, QStringLiteral("x"));
    // The rows count columns in letters, which only works if punctuation is as wide as "x". On a
    // proportional face the test stops here instead of reporting wrong breaks.
    QCOMPARE(Advance(memo, QStringLiteral("|?,./-")), 6 * x); // the memo's face is fixed-pitch
    const qreal width = memo.LineWidth();

    switch (rule) {
    case Break::Listed:
        break;
    case Break::WholeHangul: {
        // Whole syllables that fit into the width: at two letters each, 20.5 columns hold ten. The
        // check after it makes sure that the text really wraps, as the row would prove nothing
        // otherwise.
        const int fit = static_cast<int>(width / Advance(memo, QString(QChar(0xAC00))));
        QVERIFY(fit > 1 && fit < text.size());
        for (qsizetype at = 0; at < text.size(); at += fit)
            expected << text.mid(at, fit);
        break;
    }
    case Break::HangulWords: {
        const QString word = text.left(3);
        const qreal blank = Advance(memo, QStringLiteral(" "));
        // The last word's blank needs no room, so n words fit if n words less one blank do; adding
        // a blank to the width says the same. With a word of five columns, 21.5 / 5 gives four.
        const int fit = static_cast<int>((width + blank) / Advance(memo, word)); // last blank hangs
        QVERIFY(fit > 1 && 3 * fit < text.size());
        for (qsizetype at = 0; at < text.size(); at += 3 * fit)
            expected << text.mid(at, 3 * fit);
        break;
    }
    case Break::ByAdvances: {
        // ASCII up to one wider character: it stays on the line only if it fits there whole.
        const qsizetype wide = text.indexOf(QRegularExpression(QStringLiteral("[^x]")));
        // An emoji is two QChars, and a cut between them would expect half a character on each
        // line.
        const qsizetype wideEnd = text.at(wide).isHighSurrogate() ? wide + 2 : wide + 1;
        // With a character two columns wide, 18 letters and it make 20 and fit, so the line ends
        // after it; 19 and it make 21, so the line ends before it.
        const bool fits =
            static_cast<qreal>(wide) * x + Advance(memo, text.mid(wide, wideEnd - wide)) <= width;
        const qsizetype lineEnd = fits ? wideEnd : wide;
        expected << text.left(lineEnd) << text.mid(lineEnd);
        break;
    }
    case Break::AsDrawn: {
        const qreal first = DrawnAdvance(memo, text.front());
        // The letters that fit beside the first character, but no more than there are: a character
        // drawn without room would otherwise never be limited by the text's end.
        const qsizetype fit =
            std::min(text.size() - 1, static_cast<qsizetype>((width - first) / x));
        expected << text.left(1 + fit);
        // When everything fits there is no second line; without this check an empty one would be
        // expected.
        if (1 + fit < text.size())
            expected << text.mid(1 + fit);
        break;
    }
    case Break::AfterTab: {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const qreal tabStop = memo.document()->defaultTextOption().tabStopDistance();
        // The first stop strictly after the tab's start. The + 1 before rounding down sends a tab
        // that begins exactly on a stop to the next one: with stops every eight letters, a tab
        // after eight letters ends at 16, and 4 of the remaining 4.5 columns hold letters.
        const qreal afterTab = std::floor(static_cast<qreal>(tab) * x / tabStop + 1) * tabStop;
        const int fit = static_cast<int>((width - afterTab) / x);
        QVERIFY(fit > 0);
        expected << text.left(tab + 1 + fit) << text.mid(tab + 1 + fit);
        break;
    }
    }

    // Set while the window is still hidden, so the first pair of comparisons covers lines that
    // were never painted. The second pair, after Show, must find the same ones.
    memo.Lines->SetText(text);
    QCOMPARE(EditorDisplayLines(memo), Encoded(expected));
    QCOMPARE(ReadLines(*memo.Lines), Encoded(expected));
    QVERIFY(w.Show()); // drawn on screen, still the same lines
    QCOMPARE(EditorDisplayLines(memo), Encoded(expected));
    QCOMPARE(ReadLines(*memo.Lines), Encoded(expected));
}

void TstMemoLines::linesAreCodePage949_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("hangul, two bytes a syllable")
        << QStringLiteral("가나다") << QByteArray("\xB0\xA1\xB3\xAA\xB4\xD9");
    QTest::newRow("hangul and ascii")
        << QStringLiteral("월 12") << QByteArray("\xBF\xF9") + QByteArray(" 12");
    // The byte string is in two pieces because a hex escape takes every hex digit that follows:
    // written as one, the letter c would become part of the first escape.
    QTest::newRow("syllable outside KS X 1001")
        << QStringLiteral("똠방") << QByteArray("\x8C") + QByteArray("c\xB9\xE6");
    // The emoji is two QChars but one character, so it becomes a single question mark. The two
    // Thai letters below give one each.
    QTest::newRow("emoji") << QStringLiteral("a😀b") << QByteArray("a?b");
    QTest::newRow("thai") << QStringLiteral("กข") << QByteArray("??");
}

void TstMemoLines::linesAreCodePage949()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    MemoWindow w;
    QVERIFY(w.Show());
    // Goes through the editor's insertion at the cursor and not through Lines, so the memo has to
    // notice the new text by itself.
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
    // 2100 syllables are 4200 bytes, and the cut at 4096 leaves 2048 whole ones. The two-byte
    // characters end exactly at the limit, so no half syllable comes up here.
    QTest::newRow("hangul") << QString(2100, QChar(0xAC00)) // 가
                            << QByteArray("\xB0\xA1").repeated(2048);
}

void TstMemoLines::lineIsCutAt4096Bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, first4096);
    MemoWindow w(60000); // wide enough for one display line
    w.memo->Lines->SetText(text + QStringLiteral("\nend"));
    // Two lines confirm that the long text did not wrap at this width; the cut below is thus the
    // byte limit and not a display line's end.
    QCOMPARE(w.memo->Lines->Count(), 2);
    QCOMPARE(Line(*w.memo->Lines, 0), first4096);
    // The bytes cut off are dropped and do not run over into the next line.
    QCOMPARE(Line(*w.memo->Lines, 1), QByteArray("end"));
}

void TstMemoLines::farLinesAcrossShowAndWidthChanges()
{
    // Each text line is 27 characters with a blank after the 18th: one display line when wide,
    // two when the text area holds about 22 characters.
    MemoWindow w;
    TMemo& memo = *w.memo;
    const int wide = MemoWidthFor(memo, 40);
    const int narrow = MemoWidthFor(memo, 22.5);
    TMemoLines& lines = *memo.Lines;
    memo.resize(wide, memo.height());
    lines.SetText(NumberedLines(10000, QStringLiteral("-abcdefghij klmnopqrst")));

    // The checks are shared by the hidden and the shown memo. A QCOMPARE that fails marks the test
    // as failed but returns only from the lambda, so the steps after it still run.
    const auto checkWide = [&] {
        QCOMPARE(lines.Count(), 10000);
        QCOMPARE(Line(lines, 5000), Numbered(5000, "-abcdefghij klmnopqrst"));
        QCOMPARE(Line(lines, 9999), Numbered(9999, "-abcdefghij klmnopqrst"));
        // The index equal to the count is already past the last line and reads as empty.
        QCOMPARE(Line(lines, 10000), QByteArray());
    };
    const auto checkNarrow = [&] {
        QCOMPARE(lines.Count(), 20000);
        QCOMPARE(Line(lines, 10000), Numbered(5000, "-abcdefghij "));
        QCOMPARE(Line(lines, 10001), QByteArray("klmnopqrst"));
        QCOMPARE(Line(lines, 19999), QByteArray("klmnopqrst"));
    };

    checkWide(); // never shown
    memo.resize(narrow, memo.height());
    checkNarrow(); // width change before the first show
    QVERIFY(w.Show());
    checkNarrow();
    // Going back to the first width must bring back the first numbering. Counts or bytes kept from
    // the narrow layout would show here.
    memo.resize(wide, memo.height());
    checkWide(); // width change while shown
}

void TstMemoLines::narrowMemoNeverScrollsSideways()
{
    // However narrow the memo, and narrower than it ever was, its text wraps and never scrolls
    // sideways to follow the caret.
    MemoWindow w;
    QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    memo.Lines->SetText(QStringLiteral("abc"));
    for (const int width : {40, 20}) {
        memo.resize(width, memo.height());
        memo.moveCursor(QTextCursor::End);
        QTest::keyClicks(&memo, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCoreApplication::processEvents();
        QCOMPARE(memo.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(memo.horizontalScrollBar()->value(), 0);
    }
}

void TstMemoLines::selectionAcrossLinesIsRepaintedWhole()
{
    // A selection made across lines is repainted as wide as the memo, however much wider than
    // it first was the memo has become.
    MemoWindow w(400);
    QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    memo.Lines->SetText(QStringLiteral("a line\nanother line\nthe last line"));
    QCoreApplication::processEvents();
    PaintedRegion painted(*memo.viewport());
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    QVERIFY(QTest::qWaitFor([&painted] { return !painted.region.isEmpty(); }));
    QCOMPARE(painted.region.boundingRect().right(), memo.viewport()->rect().right());
}

void TstMemoLines::widthChangesBreakAsAWholeText()
{
    // Runs of hundreds of lines: short records, which fit at every width here; short lines with
    // line separators; long lines that wrap at some widths. A width change breaks anew only the
    // lines it may part otherwise: what is read and the lines Qt scrolls by must be those of
    // the same text given whole to a memo of the new width.
    const QString records = NumberedLines(1500, QStringLiteral("..|06|03|11| "));
    QString mixed;
    for (int i = 0; i < 600; ++i) {
        switch (i % 3) {
        case 0:
            mixed += QStringLiteral("a\u2028b 가나\u2028\n");
            break;
        case 1:
            mixed +=
                QStringLiteral("%1 a longer line of words that wraps in a narrow memo\n").arg(i);
            break;
        default:
            mixed += QStringLiteral("한글 %1 줄\n").arg(i);
        }
    }
    const QString text = records + mixed + records + QStringLiteral("\u2028") + records;
    MemoWindow w;
    QVERIFY(w.Show());
    MemoWindow whole;
    QVERIFY(whole.Show());
    TMemo& memo = *w.memo;
    memo.Lines->SetText(text);
    for (const qreal characters : {60.0, 30.5, 45.0, 12.5, 8.5, 70.0}) {
        const int width = MemoWidthFor(memo, characters);
        memo.resize(width, memo.height());
        QCoreApplication::processEvents();
        whole.memo->resize(width, whole.memo->height());
        whole.memo->Lines->SetText(text);
        QCoreApplication::processEvents();
        QVERIFY(ReadLines(*memo.Lines) == ReadLines(*whole.memo->Lines));
        QCOMPARE(memo.document()->lineCount(), whole.memo->document()->lineCount());
    }
    QVERIFY(ReadAsDrawn(memo));
}

void TstMemoLines::editsAreSeen_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<Edit>("edit");
    // After the edit the memo must have count lines, and line probe must read as expected. The
    // probe lies at or behind the edit in each row, where a line kept under its old number would
    // be found.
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

// Reads the whole memo, makes one edit and reads again. The first read matters: without it nothing
// would be kept that the edit could leave out of date.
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
    // 10000 lines of six bytes each; the line ends are not counted, as the lines are read without
    // them.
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
        // At the end of a line, Delete removes the line end, and the next line joins this one.
        QTest::keyClick(&memo, Qt::Key_Delete);
        break;
    case Edit::Undo:
        MoveCursorToBlock(memo, 5000, QTextCursor::EndOfBlock);
        QTest::keyClicks(&memo, QStringLiteral("Z"));
        // Read between the typing and the undo, so that the typed text has been converted and the
        // undo has something to put right.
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

void TstMemoLines::editsKeepWhatIsReadAsDrawn_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("typed into a wrapped line") << Change::TypeIntoWrappedLine;
    QTest::newRow("deleted from a wrapped line") << Change::DeleteFromWrappedLine;
    QTest::newRow("pasted across wrapped lines") << Change::PasteAcrossWrappedLines;
    QTest::newRow("two edits, then one read") << Change::TwoEditsThenOneRead;
    QTest::newRow("lines inserted before the last read") << Change::BlocksInsertedBeforeLastRead;
    QTest::newRow("lines inserted after the last read") << Change::BlocksInsertedAfterLastRead;
    QTest::newRow("lines removed before the last read") << Change::BlocksRemovedBeforeLastRead;
    QTest::newRow("lines removed after the last read") << Change::BlocksRemovedAfterLastRead;
    QTest::newRow("a paste undone") << Change::PasteUndone;
    QTest::newRow("a narrower memo") << Change::NarrowerMemo;
    QTest::newRow("a larger font") << Change::LargerFont;
    QTest::newRow("drawn inside an edit block") << Change::DrawnInsideAnEditBlock;
}

void TstMemoLines::editsKeepWhatIsReadAsDrawn()
{
    QFETCH(Change, change);
    MemoWindow w;
    QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    // Every line takes two or three display lines at the stored size.
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("%1 alpha|beta gamma-delta 001..|06|02|%2| epsilon zeta\n")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(i % 90 + 10);
    memo.Lines->SetText(text);
    QVERIFY(memo.Lines->Count() >= 400);
    QVERIFY(ReadAsDrawn(memo));
    const QString before = memo.toPlainText();
    QCOMPARE(Line(*memo.Lines, 200), Line(*memo.Lines, 200)); // the last line read is 200's

    QTextDocument& document = *memo.document();
    const auto cursorAt = [&](int block, int offset) {
        QTextCursor cursor(document.findBlockByNumber(block));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, offset);
        return cursor;
    };
    const auto removeBlocks = [&](int first, int last) {
        QTextCursor cursor = cursorAt(first, 0);
        cursor.setPosition(document.findBlockByNumber(last + 1).position(),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    };
    memo.setFocus();
    switch (change) {
    case Change::TypeIntoWrappedLine:
        memo.setTextCursor(cursorAt(10, 4));
        QTest::keyClicks(&memo, QStringLiteral("Zzzzz zzzz"));
        break;
    case Change::DeleteFromWrappedLine:
        memo.setTextCursor(cursorAt(10, 4));
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(&memo, Qt::Key_Delete);
        break;
    case Change::PasteAcrossWrappedLines:
    case Change::PasteUndone: {
        QTextCursor selection = cursorAt(20, 10);
        selection.setPosition(cursorAt(22, 30).position(), QTextCursor::KeepAnchor);
        memo.setTextCursor(selection);
        QGuiApplication::clipboard()->setText(
            QStringLiteral("pasted line that is long enough to wrap again and again\nshort"));
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(memo.toPlainText() != before);
        if (change == Change::PasteUndone) {
            QVERIFY(ReadAsDrawn(memo));
            QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(memo.toPlainText(), before);
        }
        break;
    }
    case Change::TwoEditsThenOneRead:
        cursorAt(5, 3).insertText(QStringLiteral(" more words here "));
        cursorAt(150, 0).insertText(QStringLiteral("x\ny\n"));
        break;
    case Change::BlocksInsertedBeforeLastRead:
        cursorAt(50, 0).insertText(
            QStringLiteral("a new line long enough to take two lines\n").repeated(3));
        break;
    case Change::BlocksInsertedAfterLastRead:
        cursorAt(180, 0).insertText(
            QStringLiteral("a new line long enough to take two lines\n").repeated(3));
        break;
    case Change::BlocksRemovedBeforeLastRead:
        removeBlocks(40, 60);
        break;
    case Change::BlocksRemovedAfterLastRead:
        removeBlocks(150, 170);
        break;
    case Change::NarrowerMemo:
        memo.resize(memo.width() - 60, memo.height());
        break;
    case Change::LargerFont:
        memo.SetFont(MapFont({"굴림체", -17}));
        break;
    case Change::DrawnInsideAnEditBlock: {
        // As a drop that moves text does: the document tells its changes only once the edit
        // block ends, but the editor asks where the cursor is drawn before that, on lines that
        // are new.
        QTextCursor cursor = cursorAt(10, 0);
        cursor.beginEditBlock();
        removeBlocks(30, 35);
        cursor.insertText(QStringLiteral("short\nshort\n"));
        memo.setTextCursor(cursor);
        memo.cursorRect();
        for (int block = 9; block < 13; ++block)
            document.documentLayout()->blockBoundingRect(document.findBlockByNumber(block));
        cursor.endEditBlock();
        break;
    }
    }
    QCoreApplication::processEvents(); // drawn anew
    QVERIFY(ReadAsDrawn(memo));
}

void TstMemoLines::randomTextsAreReadAsDrawn()
{
    // Reproducible random lines of pieces the rule treats differently (blanks, tabs, punctuation,
    // Hangul, CJK) and of pieces that shaping joins or hides (combining marks, emoji, Arabic,
    // conjoining jamo, soft hyphens, control and format characters), at several widths.
    const char16_t* const pieces[] = {
        u"a",      u"1",       u"|",          u" ",      u"  ",           u"\t",
        u"가",     u"한글",    u"-",          u"?",      u"日本",         u"\u3161",
        u"W",      u"...",     u"\U0001F600", u"\u0e01", u"e\u0301",      u"\u0301",
        u"\u200b", u"\u2028",  u"مرحبا",      u"\u0001", u"\u1100\u1161", u"ffi",
        u"\u00ad", u"x\u200dy"};
    MemoWindow w;
    QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    // The fixed seed gives the same texts in each run, so a failing one comes back. The numbers
    // are cut down with a remainder and not by a standard distribution, whose results may differ
    // between libraries.
    std::mt19937 random(20'261'218);
    for (int round = 0; round < 300; ++round) {
        // Widths from 120 to 419. The memo still holds the text of the round before, so the resize
        // lays that out anew before it is replaced, and one memo goes through all the rounds.
        memo.resize(120 + static_cast<int>(random() % 300), memo.height());
        QString text;
        for (int line = 0; line < 3; ++line) {
            // 0 to 59 pieces, so a text line may be empty or may take several display lines.
            const int count = static_cast<int>(random() % 60);
            for (int i = 0; i < count; ++i)
                text += QString::fromUtf16(pieces[random() % std::size(pieces)]);
            text += QLatin1Char('\n');
        }
        memo.Lines->SetText(text);
        QVERIFY2(ReadAsDrawn(memo), qPrintable(text));
    }
}

void TstMemoLines::randomTextsFitAsDrawn()
{
    // Reproducible random lines of blanks, letters, Hangul and the characters the rule must
    // measure as they are drawn (control, format and zero-width characters, soft hyphens): no
    // drawn display line reaches past the edge but for blanks or a tab that hang there.
    const char16_t* const pieces[] = {u"a",      u"1",      u" ",      u"  ",     u"\t",
                                      u"가",     u"W",      u"|",      u"\u0001", u"\u001f",
                                      u"\u007f", u"\u00ad", u"\u200b", u"\u200d", u"\u200e",
                                      u"\u2060", u"\ufeff"};
    MemoWindow w;
    QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    std::mt19937 random(20'261'219);
    for (int round = 0; round < 300; ++round) {
        memo.resize(120 + static_cast<int>(random() % 300), memo.height());
        QString text;
        for (int line = 0; line < 3; ++line) {
            // Up to 79 pieces, more than in the test before, because many of them may take little
            // or no room and a line must still be long enough to wrap.
            const int count = static_cast<int>(random() % 80);
            for (int i = 0; i < count; ++i)
                text += QString::fromUtf16(pieces[random() % std::size(pieces)]);
            text += QLatin1Char('\n');
        }
        memo.Lines->SetText(text);
        // The lines read must match the drawn ones before their fit is judged. DrawnLinesFit looks
        // only at the drawn ones, so without this the lines read could break elsewhere unnoticed.
        QVERIFY2(ReadAsDrawn(memo), qPrintable(text));
        QVERIFY2(DrawnLinesFit(memo), qPrintable(text));
    }
}

void TstMemoLines::randomEditsOfALongLineBreakAsAWholeText()
{
    // A long line takes edits a piece at a time, and the memo breaks it anew only from the
    // display lines before the edit on: after every edit its lines must be those of the same
    // text given to a memo whole. Reproducible random edits of plain pieces that move the breaks
    // (blanks, runs of them, tabs, Hangul, long words), inserted and removed anywhere.
    const char16_t* const pieces[] = {u"a",
                                      u"record",
                                      u"|",
                                      u" ",
                                      u"   ",
                                      u"\t",
                                      u"가",
                                      u"한글 ",
                                      u"0123456789",
                                      u"W W",
                                      u"longwordwithoutanyblankinit"};
    MemoWindow w;
    QVERIFY(w.Show());
    MemoWindow whole;
    QVERIFY(whole.Show());
    TMemo& memo = *w.memo;
    std::mt19937 random(20'270'101);
    const auto somePieces = [&](int most) {
        QString text;
        const int count = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
        for (int i = 0; i < count; ++i)
            text += QString::fromUtf16(pieces[random() % std::size(pieces)]);
        return text;
    };
    memo.Lines->SetText(somePieces(400) + QStringLiteral("\nnext line\n"));
    for (int round = 0; round < 400; ++round) {
        QTextCursor cursor(memo.document()->firstBlock());
        const int length = cursor.block().length() - 1;
        cursor.setPosition(static_cast<int>(random() % static_cast<unsigned>(length + 1)));
        if (random() % 3 == 0 && length > 0) {
            const int most = std::min(length - cursor.position(), 40);
            cursor.setPosition(cursor.position() + static_cast<int>(random() % (most + 1U)),
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            cursor.insertText(somePieces(6));
        }
        whole.memo->Lines->SetText(memo.toPlainText());
        const QList<QByteArray> edited = ReadLines(*memo.Lines);
        QVERIFY2(edited == ReadLines(*whole.memo->Lines), qPrintable(memo.toPlainText()));
    }
    QVERIFY(ReadAsDrawn(memo));
}

void TstMemoLines::keysMoveByDisplayLines()
{
    // One text line of ten records, one record a display line: the keys that move by lines
    // move by those.
    MemoWindow w;
    QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    memo.resize(MemoWidthFor(memo, kColumns + 0.5), memo.height());
    const QString record = QStringLiteral("001..|06|03|11| ");
    memo.Lines->SetText(record.repeated(10));
    QCOMPARE(memo.Lines->Count(), 10);
    memo.setFocus();
    memo.moveCursor(QTextCursor::Start);
    QTest::keyClick(&memo, Qt::Key_Down);
    QTest::keyClick(&memo, Qt::Key_Down);
    // Two steps down from the start pass two records of 16 characters: position 32, the start of
    // the third display line. By text lines the cursor could not have moved down at all, as there
    // is only one.
    QCOMPARE(memo.textCursor().position(), 2 * record.size());
    QTest::keyClick(&memo, Qt::Key_End);
    // The end of the third display line and the start of the fourth are the same place in the
    // text, so End may stop before the last blank, at 47, or after it, at 48.
    QVERIFY(memo.textCursor().position() >= 3 * record.size() - 1);
    QVERIFY(memo.textCursor().position() <= 3 * record.size());
    // Selecting back to the start shows where the keys think the line begins. It must be 32, the
    // start of the display line, and not 0, the start of the text line.
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(memo.textCursor().selectionStart(), 2 * record.size());
    QTest::keyClick(&memo, Qt::Key_Up);
    QCOMPARE(memo.textCursor().position(), record.size());
    // Typing a character at a display line's start moves the later breaks, not this one.
    QTest::keyClicks(&memo, QStringLiteral("9"));
    // The record with the 9 before it has 17 characters and still fits into 20 columns, so it
    // keeps its blank and the next display line is unchanged.
    QCOMPARE(Line(*memo.Lines, 1), QByteArray("9001..|06|03|11| "));
    QCOMPARE(Line(*memo.Lines, 2), record.toLatin1());
    QVERIFY(ReadAsDrawn(memo));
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
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&memo, QStringLiteral("ef"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab\ncd\nef"));
    QCOMPARE(memo.document()->blockCount(), 3); // Shift+Enter made a real line break too
    QCOMPARE(memo.Lines->Count(), 3);

    // Tab must not put a character into the text but pass the focus on. The line edit beside the
    // memo is there to receive it.
    QTest::keyClick(&memo, Qt::Key_Tab);
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab\ncd\nef"));
    QVERIFY(w.other->hasFocus());
}

// A tab goes to the next multiple of eight average character widths of the memo's font, as in
// the edit control, not to Qt's default stops 80 pixels apart.
void TstMemoLines::tabReachesTheEditControlsStop()
{
    MemoWindow w;
    QVERIFY(w.Show());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetricsF metrics(w.memo->font(), w.memo->viewport());
    const qreal stop = 8 * metrics.horizontalAdvance(alphabet) / 52;
    QVERIFY(std::abs(stop - 80) > 1); // else the font would not tell the two apart
    w.memo->Lines->SetText(QStringLiteral("ab\tc\n") + QString(9, QLatin1Char('x')) +
                           QStringLiteral("\td"));
    const QTextLine first = w.memo->document()->firstBlock().layout()->lineAt(0);
    QCOMPARE(first.cursorToX(3) - first.x(), stop);
    const QTextLine second = w.memo->document()->firstBlock().next().layout()->lineAt(0);
    QCOMPARE(second.cursorToX(10) - second.x(), 2 * stop);
}

void TstMemoLines::linesStandEvenly_data()
{
    QTest::addColumn<Face>("face");
    QTest::newRow("the memo's face") << Face::Stored;
    QTest::newRow("a fixed-pitch face without Hangul") << Face::LatinFixedOnly;
}

// Every display line stands as high as the next and keeps its baseline as far below its top,
// whatever face draws its characters: lines with Hangul drawn by a fallback face of other heights
// too, so that the record columns read down the memo as a table.
void TstMemoLines::linesStandEvenly()
{
    QFETCH(const Face, face);
    const QString latin = QStringLiteral("001..|06|01|10|");
    const QString hangul = QStringLiteral("가나다.|06|02|70|");
    MemoWindow w;
    if (face == Face::LatinFixedOnly) {
        const QFont font = FixedPitchFaceOfOtherHangulHeights(latin, hangul);
        if (font.family().isEmpty())
            QSKIP("no fixed-pitch face here whose Hangul is drawn of other heights");
        w.memo->SetFont(font);
    }
    QVERIFY(w.Show());
    // A text line of several display lines, Hangul in the middle ones only.
    const QString wrapped =
        QString(40, QLatin1Char('a')) + QString(30, QChar(0xAC00)) + QString(40, QLatin1Char('b'));
    w.memo->Lines->SetText(QStringList{latin, hangul, latin, wrapped, hangul, latin}.join(u'\n'));

    QTextDocument& document = *w.memo->document();
    QList<qreal> baselines;
    qreal top = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        for (int i = 0; i < layout.lineCount(); ++i)
            baselines << top + layout.lineAt(i).y() + layout.lineAt(i).ascent();
        top += document.documentLayout()->blockBoundingRect(block).height();
    }
    QVERIFY2(baselines.size() > 8, "the long line does not wrap");
    const qreal pitch = baselines[1] - baselines[0];
    QVERIFY(pitch > 0);
    for (qsizetype i = 2; i < baselines.size(); ++i)
        QVERIFY2(qFuzzyCompare(baselines[i] - baselines[i - 1], pitch),
                 qPrintable(QStringLiteral("display line %1 stands %2 below the one before, not %3")
                                .arg(i)
                                .arg(baselines[i] - baselines[i - 1])
                                .arg(pitch)));
}

// A new text leaves nothing of the old one's editing behind: the caret at the start with nothing
// selected and the view at the top, nothing to undo or redo, the text unmodified; and the editor
// hears of one change of text.
void TstMemoLines::newTextStartsAfresh()
{
    MemoWindow w;
    QVERIFY(w.Show());
    TMemo& memo = *w.memo;
    QTextDocument& document = *memo.document();
    memo.setFocus();
    memo.Lines->SetText(NumberedLines(200));
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&memo, QStringLiteral("typed"));
    memo.Undo();
    QTest::keyClicks(&memo, QStringLiteral("again"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, QStringLiteral("more"));
    memo.Undo();
    QTest::keyClick(&memo, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(document.isUndoAvailable());
    QVERIFY(document.isRedoAvailable());
    QVERIFY(document.isModified());
    QVERIFY(memo.textCursor().hasSelection());
    QVERIFY(memo.verticalScrollBar()->value() > 0);

    const QSignalSpy textChanges(&memo, &QPlainTextEdit::textChanged);
    memo.Lines->SetText(QStringLiteral("first\nsecond\n"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("first\nsecond\n"));
    QCOMPARE(textChanges.count(), 1);
    QCOMPARE(memo.textCursor().position(), 0);
    QVERIFY(!memo.textCursor().hasSelection());
    QCOMPARE(memo.verticalScrollBar()->value(), 0);
    QVERIFY(!document.isUndoAvailable());
    QVERIFY(!document.isRedoAvailable());
    QVERIFY(!document.isModified());
    QCOMPARE(memo.Lines->Count(), 2);
    QCOMPARE(Line(*memo.Lines, 0), QByteArray("first"));

    // Nothing of the old text comes back, nor is the new one taken away.
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(memo.toPlainText(), QStringLiteral("first\nsecond\n"));
    QTest::keyClicks(&memo, QStringLiteral("x"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("xfirst\nsecond\n"));
    QVERIFY(document.isModified());
}

TAPPLICATION_TEST_MAIN(TstMemoLines)
#include "tst_memolines.moc"
