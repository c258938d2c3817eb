// The memo's model of its text against the plainest model of the same lines: random edits of
// every size, at the start, inside and at the end, with chunks of one line, of a few and of the
// memo's own size, and the lines read in order, backwards and at random after each edit.
#include "MemoText.h"

#include <QTest>
#include <random>
#include <string>
#include <vector>

namespace {

// A text line as the plainest model holds it.
struct Line
{
    std::vector<std::string> display;  // its display lines' bytes
    std::vector<std::uint32_t> starts; // UTF-16 starts of the display lines after the first
};

// Which text lines an edit adds.
enum class Wrap
{
    SomeLines, // one in eight has several display lines
    NoLine,    // every one is one display line, as lines of records are
};

class Edits
{
public:
    Edits(unsigned start, Wrap wrap) : random_(start), wrap_(wrap) {}

    std::size_t Below(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    Line RandomLine()
    {
        Line line;
        const std::size_t displayLines =
            wrap_ == Wrap::SomeLines && Below(8) == 0 ? 1 + Below(6) : 1;
        std::uint32_t start = 0;
        for (std::size_t i = 0; i < displayLines; ++i) {
            line.display.push_back(std::string(Below(20), static_cast<char>('a' + Below(26))));
            if (i > 0)
                line.starts.push_back(start += 1 + static_cast<std::uint32_t>(Below(40)));
        }
        return line;
    }

private:
    std::mt19937 random_;
    Wrap wrap_;
};

void Add(NewLines& to, const Line& line)
{
    for (const std::string& display : line.display) {
        to.Bytes() += display;
        to.EndDisplayLine();
    }
    to.AddLine(line.starts);
}

void Compare(const MemoText& text, const std::vector<Line>& reference, Edits& edits)
{
    QCOMPARE(text.LineCount(), reference.size());
    std::vector<std::string> display;
    for (std::size_t line = 0; line < reference.size(); ++line) {
        const auto starts = text.DisplayStarts(line);
        QCOMPARE(std::vector<std::uint32_t>(starts.begin(), starts.end()), reference[line].starts);
        QCOMPARE(text.DisplayLineCountOf(line), reference[line].display.size());
        display.insert(display.end(), reference[line].display.begin(),
                       reference[line].display.end());
    }
    QCOMPARE(text.DisplayLineCount(), display.size());
    for (std::size_t i = 0; i < display.size(); ++i)
        QCOMPARE(std::string(text.DisplayLine(i)), display[i]);
    for (std::size_t i = display.size(); i-- > 0;)
        QCOMPARE(std::string(text.DisplayLine(i)), display[i]);
    for (int probe = 0; probe < 20 && !display.empty(); ++probe) {
        const std::size_t i = edits.Below(display.size());
        QCOMPARE(std::string(text.DisplayLine(i)), display[i]);
    }
    QVERIFY(text.DisplayLine(display.size()).empty());
    QVERIFY(text.DisplayLine(display.size() + 1000).empty());
}

} // namespace

Q_DECLARE_METATYPE(Wrap)

class TstMemoText : public QObject
{
    Q_OBJECT

private slots:
    void randomEditsKeepEveryLine_data();
    void randomEditsKeepEveryLine();
};

void TstMemoText::randomEditsKeepEveryLine_data()
{
    QTest::addColumn<std::size_t>("chunkLines");
    QTest::addColumn<Wrap>("wrap");
    QTest::addColumn<unsigned>("start");
    for (const std::size_t chunkLines : {std::size_t{1}, std::size_t{3}, NewLines::kChunkLines}) {
        for (const unsigned start : {1u, 2u, 3u})
            QTest::addRow("chunks of %zu, start %u", chunkLines, start)
                << chunkLines << Wrap::SomeLines << start;
    }
    // Typing into chunks of lines that are each one display line changes their bytes in place.
    for (const unsigned start : {4u, 5u})
        QTest::addRow("chunks of %zu, no line wraps, start %u", NewLines::kChunkLines, start)
            << NewLines::kChunkLines << Wrap::NoLine << start;
}

void TstMemoText::randomEditsKeepEveryLine()
{
    QFETCH(std::size_t, chunkLines);
    QFETCH(Wrap, wrap);
    QFETCH(unsigned, start);
    Edits edits(start, wrap);
    MemoText text(chunkLines);
    std::vector<Line> reference{Line{{""}, {}}}; // an empty document's one line
    Compare(text, reference, edits);
    if (QTest::currentTestFailed())
        return;

    for (int edit = 0; edit < 400; ++edit) {
        const std::size_t size = reference.size();
        // Mostly one line changed, as typing does; sometimes many lines, or the whole text.
        const std::size_t kind = edits.Below(10);
        std::size_t first = 0;
        std::size_t removed = size;
        std::size_t added = 1 + edits.Below(3000);
        if (kind < 6) {
            first = edits.Below(size);
            removed = 1;
            added = 1 + (edits.Below(4) == 0 ? edits.Below(3) : 0);
        } else if (kind < 9) {
            first = edits.Below(size + 1); // after the last line too
            removed = edits.Below(size - first + 1);
            added = edits.Below(kind == 8 ? 2000 : 20);
            if (removed == 0 && added == 0)
                added = 1;
        }
        if (size - removed + added == 0)
            added = 1; // a document always keeps a line
        NewLines lines(chunkLines);
        std::vector<Line> newLines;
        for (std::size_t i = 0; i < added; ++i) {
            newLines.push_back(edits.RandomLine());
            Add(lines, newLines.back());
        }
        text.Replace(first, removed, std::move(lines));
        const auto at = reference.begin() + static_cast<std::ptrdiff_t>(first);
        const auto after = reference.erase(at, at + static_cast<std::ptrdiff_t>(removed));
        reference.insert(after, newLines.begin(), newLines.end());
        Compare(text, reference, edits);
        if (QTest::currentTestFailed()) {
            qWarning("after edit %d: lines [%zu, %zu) replaced by %zu", edit, first,
                     first + removed, added);
            return;
        }
    }
}

QTEST_APPLESS_MAIN(TstMemoText)
#include "tst_memotext.moc"
