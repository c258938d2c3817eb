// Where the pieces of a long paste begin and end: after line breaks of every kind and at the
// starts of lines, however long the lines are.
#include "PastePieces.h"

#include <QTest>
#include <QTextDocument>

// Table-driven tests: each _data slot fills the rows that the slot of the same base name fetches
// by column name, so a column renamed in one must be renamed in the other.
class TstPastePieces : public QObject
{
    Q_OBJECT

private slots:
    void insertionEnd_data();
    void insertionEnd();
    void removalStart_data();
    void removalStart();
};

void TstPastePieces::insertionEnd_data()
{
    // A streamed value must have exactly its column's type, hence the LL suffixes: they match
    // qsizetype where that is 64 bits wide, and a plain int would not.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("chars");
    QTest::addColumn<qsizetype>("end");
    const QString emoji = QStringLiteral("😀");
    QTest::newRow("fewer left than a piece") << QStringLiteral("ab\ncd") << 0LL << 10LL << 5LL;
    QTest::newRow("after the last line feed within the piece")
        << QStringLiteral("a\nb\nc\nd") << 0LL << 5LL << 4LL;
    QTest::newRow("a line feed as the piece's last character")
        << QStringLiteral("a\nbc\nde") << 0LL << 5LL << 5LL;
    // The end is a position in the whole text, not a distance from the start: the piece runs from
    // 2 to 6 and holds two lines.
    QTest::newRow("from inside the text") << QStringLiteral("a\nb\nc\nd\nef") << 2LL << 5LL << 6LL;
    QTest::newRow("CR LF inside the piece") << QStringLiteral("a\nb\r\ncd") << 0LL << 6LL << 5LL;
    // Only one line ends within the first 4 characters, at 3, so the piece runs on through the
    // next break, to 6. A piece holds two line ends at least, unless the text runs out first.
    QTest::newRow("one line: the next one too")
        << QStringLiteral("ab\ncd\nef\ngh") << 0LL << 4LL << 6LL;
    QTest::newRow("a line longer than a piece, whole, and the next")
        << QStringLiteral("abcdefgh\nij\nkl") << 0LL << 3LL << 12LL;
    QTest::newRow("no line feed left: the rest") << QStringLiteral("abcdefgh") << 0LL << 3LL << 8LL;
    QTest::newRow("one line feed left: the rest")
        << QStringLiteral("abcdefgh\nij") << 0LL << 3LL << 11LL;
    QTest::newRow("a surrogate pair at the piece size, whole")
        << u'a' + emoji + QStringLiteral("b\nc\nd") << 0LL << 2LL << 7LL;
    QTest::newRow("CR LF at the piece size, whole")
        << QStringLiteral("abc\r\nd\nef") << 0LL << 4LL << 7LL;
    QTest::newRow("a CR alone ends a line") << QStringLiteral("ab\rcd\ne\nf") << 0LL << 4LL << 6LL;
    QTest::newRow("lines of lone CRs only") << QStringLiteral("a\rb\rc\rd\re") << 0LL << 5LL << 4LL;
    QTest::newRow("a paragraph separator ends a line")
        << QStringLiteral("a\u2029b\u2029c\u2029d") << 0LL << 5LL << 4LL;
    // Seven characters would part the CR at 6 from the LF at 7. Two lines already end before that,
    // so the piece stops at 4 instead of growing.
    QTest::newRow("CR LF across the piece size: not parted, the line before ends it")
        << QStringLiteral("a\nb\ncd\r\nef") << 0LL << 7LL << 4LL;
}

void TstPastePieces::insertionEnd()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, chars);
    QFETCH(qsizetype, end);
    QCOMPARE(paste_pieces::InsertionEnd(text, from, chars), end);
}

void TstPastePieces::removalStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<qsizetype>("chars");
    QTest::addColumn<int>("removalStart");
    const QString lines = QStringLiteral("aaaa\nbbbb\ncccc\n"); // lines start at 0, 5 and 10
    const QString longLine = QStringLiteral("ab\n") + QString(50, u'x') + u'\n'; // 0, 3, 54
    QTest::newRow("no more than a piece") << lines << 0 << 15 << 15LL << 0;
    // 15 - 7 = 8 lies in the line that starts at 5, so the removal starts there and takes 10
    // characters, more than the 7 asked for.
    QTest::newRow("at the start of a line") << lines << 0 << 15 << 7LL << 5;
    QTest::newRow("from inside a line") << lines << 0 << 12 << 3LL << 5;
    // Position 8 again leads back to 5, but the selection starts at 7 and the result is held to
    // that.
    QTest::newRow("not before the selection") << lines << 7 << 15 << 7LL << 7;
    QTest::newRow("a line longer than a piece, whole") << longLine << 0 << 54 << 10LL << 3;
}

void TstPastePieces::removalStart()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(qsizetype, chars);
    QFETCH(int, removalStart);
    QTextDocument document;
    document.setPlainText(text);
    QCOMPARE(paste_pieces::RemovalStart(document, start, end, chars), removalStart);
}

QTEST_MAIN(TstPastePieces)
#include "tst_pastepieces.moc"
