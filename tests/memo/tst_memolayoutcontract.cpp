// What the memo's document layout relies on from Qt's plain-text editor and layout, pinned here
// against Qt itself: each case fails on a Qt that behaves otherwise, and MemoDocumentLayout.h
// lists the same points. A spy layout stands in for ours where Qt's own calls are watched. The
// last cases pin what the memo's edit history (MemoPaste.h) relies on from Qt's undo stack and
// where Qt's document starts a new text line (LineBreaks.h).
#include "EditorLines.h"
#include "FontMapping.h"
#include "LineBreaks.h"
#include "PaintedRegion.h"
#include "TMemo.h"
#include "TestSupport.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

namespace {

struct Change
{
    int from;
    int removed;
    int added;
};

// Qt's plain-text layout, recording every change the document reports to it.
class SpyLayout final : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;
    std::vector<Change> changes;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        changes.push_back({from, charsRemoved, charsAdded});
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
};

// A plain editor over a document whose layout is the spy.
struct SpyEditor
{
    QPlainTextEdit editor;
    QTextDocument* document = new QTextDocument(&editor);
    SpyLayout* layout = new SpyLayout(document);

    SpyEditor()
    {
        document->setDocumentLayout(layout);
        editor.setDocument(document);
        editor.resize(265, 289);
    }
};

// An editor told of a new height alone, as the memo tells its editor.
class HeightOnlyEditor final : public QPlainTextEdit
{
protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QResizeEvent newHeight(event->size(),
                               QSize(event->size().width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&newHeight);
    }
};

// Lays `block` out ourselves, `lines` lines of two characters each but the last.
void LayOutOurselves(const QTextBlock& block, int lines)
{
    QTextLayout* layout = block.layout();
    layout->beginLayout();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout->createLine();
        line.setNumColumns(i + 1 < lines ? 2 : 1000);
        line.setPosition(QPointF(0, i * 15));
    }
    layout->endLayout();
}

} // namespace

class TstMemoLayoutContract : public QObject
{
    Q_OBJECT

private slots:
    void baseLaysOutOnlyBlocksWithoutLines();
    void setTextWidthClearsEveryBlockAndSaysUpdate();
    void onlyAResizeToANewWidthSetsTheTextWidth();
    void selectionAcrossLinesIsRepaintedAsWideAsTheFrame();
    void fontChangeReportsTheWholeDocument();
    void maximumBlockCountTrimmingIsReported();
    void documentSizeChangedSetsTheScrollRange();
    void editBlocksAreUndoStepsOfTheirOwn();
    void blocksStartWhereTheLineBreaksSay();
};

void TstMemoLayoutContract::baseLaysOutOnlyBlocksWithoutLines()
{
    SpyEditor spy;
    spy.document->setPlainText(QStringLiteral("abcdef\nghijkl"));
    QTextBlock first = spy.document->firstBlock();
    first.clearLayout();
    LayOutOurselves(first, 3);
    spy.layout->blockBoundingRect(first);
    QCOMPARE(first.layout()->lineCount(), 3); // ours kept
    spy.layout->ensureBlockLayout(first);
    QCOMPARE(first.layout()->lineCount(), 3);
    QTextBlock second = first.next();
    second.clearLayout();
    QCOMPARE(second.layout()->lineCount(), 0);
    spy.layout->blockBoundingRect(second); // a block without lines is laid out by Qt's rules
    QCOMPARE(second.layout()->lineCount(), 1);
}

void TstMemoLayoutContract::setTextWidthClearsEveryBlockAndSaysUpdate()
{
    // A resized editor gives its layout the new width; the layout clears every block's lines,
    // gives each block one line and says so by update() alone.
    SpyEditor spy;
    spy.document->setPlainText(QStringLiteral("abcdef\nghijkl\nmnopqr"));
    spy.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spy.editor));
    for (QTextBlock block = spy.document->firstBlock(); block.isValid(); block = block.next()) {
        block.clearLayout();
        LayOutOurselves(block, 3);
        block.setLineCount(3);
    }
    int updates = 0;
    bool allCleared = true;
    connect(spy.layout, &QAbstractTextDocumentLayout::update, this, [&] {
        ++updates;
        for (QTextBlock block = spy.document->firstBlock(); block.isValid(); block = block.next())
            allCleared = allCleared && block.layout()->lineCount() == 0 && block.lineCount() == 1;
    });
    spy.editor.resize(spy.editor.width() + 50, spy.editor.height());
    QCOMPARE(updates, 1);
    QVERIFY(allCleared);
}

void TstMemoLayoutContract::onlyAResizeToANewWidthSetsTheTextWidth()
{
    // The editor sets the text width from the resize event's own sizes: one that says the
    // width is the old one leaves every block's lines alone, and the scroll ranges are still
    // taken anew, the vertical from the blocks' lines, the horizontal from documentSize().
    QTextDocument document;
    auto* layout = new QPlainTextDocumentLayout(&document);
    document.setDocumentLayout(layout);
    document.setPlainText(QStringLiteral("line\n").repeated(40));
    HeightOnlyEditor editor;
    editor.resize(265, 289);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setDocument(&document); // which sets the text width to the view's
    QTextBlock first = document.firstBlock();
    first.clearLayout();
    LayOutOurselves(first, 2);
    const int rangeBefore = editor.verticalScrollBar()->maximum();
    QVERIFY(rangeBefore > 0);
    editor.resize(editor.width() - 100, editor.height() + 200);
    QCOMPARE(first.layout()->lineCount(), 2);
    QVERIFY(editor.verticalScrollBar()->maximum() < rangeBefore);
    QVERIFY(layout->documentSize().width() > editor.viewport()->width());
    QCOMPARE(editor.horizontalScrollBar()->maximum(),
             static_cast<int>(layout->documentSize().width()) - editor.viewport()->width());
}

void TstMemoLayoutContract::selectionAcrossLinesIsRepaintedAsWideAsTheFrame()
{
    // The editor repaints a selection made across lines only as wide as the layout's
    // frameBoundingRect(), which Qt's layout takes from the last text width it was given.
    QTextDocument document;
    auto* layout = new QPlainTextDocumentLayout(&document);
    document.setDocumentLayout(layout);
    document.setPlainText(QStringLiteral("a line\nanother line\nthe last line"));
    HeightOnlyEditor editor;
    editor.resize(265, 289);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setDocument(&document);
    editor.resize(editor.width() + 150, editor.height());
    QCoreApplication::processEvents();
    const qreal frameWidth = layout->frameBoundingRect(document.rootFrame()).width();
    QVERIFY(frameWidth < editor.viewport()->width() - 100);
    PaintedRegion painted(*editor.viewport());
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    QVERIFY(QTest::qWaitFor([&painted] { return !painted.region.isEmpty(); }));
    QVERIFY(painted.region.boundingRect().right() <= frameWidth + 2);
}

void TstMemoLayoutContract::fontChangeReportsTheWholeDocument()
{
    SpyEditor spy;
    spy.document->setPlainText(QStringLiteral("abc\ndef\nghi"));
    spy.layout->changes.clear();
    QFont font = spy.editor.font();
    font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 4 : 20);
    spy.editor.setFont(font);
    QCOMPARE(spy.document->defaultFont(), font);
    const int length = spy.document->characterCount();
    QVERIFY(std::any_of(
        spy.layout->changes.begin(), spy.layout->changes.end(),
        [length](const Change& change) { return change.from == 0 && change.added >= length - 1; }));
}

void TstMemoLayoutContract::maximumBlockCountTrimmingIsReported()
{
    // The editor trims the first blocks itself, with its own updates held back; the removal
    // still reaches the layout as a change, so the memo's lines follow it.
    QWidget window;
    TMemo* memo = new TMemo(&window);
    memo->setGeometry(32, 40, 265, 289);
    memo->SetFont(MapFont({"굴림체", -13}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    memo->setMaximumBlockCount(5);
    for (int i = 0; i < 12; ++i)
        memo->appendPlainText(QStringLiteral("line %1").arg(i));
    QCOMPARE(memo->document()->blockCount(), 5);
    QList<QByteArray> read;
    for (int i = 0; i < memo->Lines->Count(); ++i) {
        const std::string_view line = memo->Lines->Get(i);
        read << QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    }
    QCOMPARE(read, EditorDisplayLines(*memo));
    QCOMPARE(read.front(), QByteArray("line 7"));
}

void TstMemoLayoutContract::documentSizeChangedSetsTheScrollRange()
{
    // The editor takes its scroll range from the layout's documentSizeChanged, in lines.
    SpyEditor spy;
    spy.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spy.editor));
    QScrollBar* bar = spy.editor.verticalScrollBar();
    const int before = bar->maximum();
    QSignalSpy sizes(spy.layout, &QAbstractTextDocumentLayout::documentSizeChanged);
    spy.document->setPlainText(QStringLiteral("line\n").repeated(200));
    QCoreApplication::processEvents();
    QVERIFY(!sizes.isEmpty());
    QCOMPARE(spy.layout->documentSize().height(), 201.0); // lines, not pixels
    QVERIFY(bar->maximum() > before + 150);
    QVERIFY(bar->maximum() <= 201);
}

void TstMemoLayoutContract::editBlocksAreUndoStepsOfTheirOwn()
{
    QPlainTextEdit editor;
    QTextDocument* document = editor.document();
    editor.setPlainText(QStringLiteral("start\n"));
    editor.moveCursor(QTextCursor::End);
    QSignalSpy added(document, &QTextDocument::undoCommandAdded);
    QSignalSpy undoAvailable(document, &QTextDocument::undoAvailable);
    QSignalSpy redoAvailable(document, &QTextDocument::redoAvailable);

    // Typed characters are one step, announced once.
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    QCOMPARE(added.size(), 1);
    const QString typed = editor.toPlainText();
    // Edit blocks in a row, each announced once and each undone by one undo of the editor.
    for (const QString& piece :
         {QStringLiteral("one\ntwo\n"), QStringLiteral("three\n"), QStringLiteral("four\n")}) {
        QTextCursor cursor = editor.textCursor();
        cursor.beginEditBlock();
        cursor.insertText(piece);
        cursor.endEditBlock();
    }
    QCOMPARE(added.size(), 4);
    const QString pieces = editor.toPlainText();
    for (int i = 0; i < 3; ++i)
        editor.undo();
    QCOMPARE(editor.toPlainText(), typed);
    for (int i = 0; i < 3; ++i)
        editor.redo();
    QCOMPARE(editor.toPlainText(), pieces);
    QCOMPARE(added.size(), 4); // undo and redo announce nothing
    // A block inside another is part of it.
    {
        QTextCursor outer = editor.textCursor();
        outer.beginEditBlock();
        QTextCursor inner = editor.textCursor();
        inner.beginEditBlock();
        inner.insertText(QStringLiteral("inner\n"));
        inner.endEditBlock();
        outer.insertText(QStringLiteral("outer\n"));
        outer.endEditBlock();
    }
    QCOMPARE(added.size(), 5);
    editor.undo();
    QCOMPARE(editor.toPlainText(), pieces);
    // A new edit after an undo empties the redo stack; a new text empties both.
    redoAvailable.clear();
    QTest::keyClick(&editor, Qt::Key_X);
    QCOMPARE(redoAvailable.size(), 1);
    QCOMPARE(redoAvailable.front().front().toBool(), false);
    undoAvailable.clear();
    editor.setPlainText(QStringLiteral("new"));
    QCOMPARE(undoAvailable.size(), 1);
    QCOMPARE(undoAvailable.front().front().toBool(), false);
    QVERIFY(!document->isUndoAvailable());
}

void TstMemoLayoutContract::blocksStartWhereTheLineBreaksSay()
{
    // Every UTF-16 unit, set whole and inserted as a paste is: a new block at it, or none.
    QTextDocument document;
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        const QString text = u'a' + QString(c) + u'b';
        document.setPlainText(text);
        const int set = document.blockCount();
        document.clear();
        QTextCursor(&document).insertText(text);
        const int expected = line_breaks::StartsNewBlock(c) ? 2 : 1;
        if (set != expected || document.blockCount() != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1: %2 blocks set whole, %3 inserted, %4 expected")
                                 .arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'))
                                 .arg(set)
                                 .arg(document.blockCount())
                                 .arg(expected)));
    }
    // A carriage return and the line feed after it are one break, ending where the rule says.
    const QString crlf = QStringLiteral("a\r\nb");
    document.setPlainText(crlf);
    QCOMPARE(document.blockCount(), 2);
    QCOMPARE(line_breaks::BlockBreakEnd(crlf, 1), 3);
    QCOMPARE(document.lastBlock().text(), QStringLiteral("b"));
}

TAPPLICATION_TEST_MAIN(TstMemoLayoutContract)
#include "tst_memolayoutcontract.moc"
