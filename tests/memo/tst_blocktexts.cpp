// The texts of runs of blocks against what each block gives on its own: every run of a small
// document, short runs read block by block and long ones from the whole text, over blocks that
// are empty, hold separators, non-breaking spaces, tabs or text past the first plane.
#include "BlockTexts.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

class TstBlockTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyRunReadsAsItsBlocks_data();
    void everyRunReadsAsItsBlocks();
};

void TstBlockTexts::everyRunReadsAsItsBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("records") << QStringLiteral("001 01 05\n002 02 07\n003 03 11\n004 04 13");
    QTest::newRow("empty blocks") << QStringLiteral("\n\nab\n\n\ncd\n");
    QTest::newRow("separators and odd blanks")
        << QStringLiteral("a\u2028b\tc\nd\u00a0e\u000bf\n\u2029g\n\U0001F600h\u0301\n마\n");
    QTest::newRow("one long block among short ones")
        << QStringLiteral("x\n") + QString(500, u'y') + QStringLiteral("\nz\n\nw");
}

void TstBlockTexts::everyRunReadsAsItsBlocks()
{
    QFETCH(QString, text);
    QTextDocument document;
    QTextCursor(&document).insertText(text);
    QVERIFY(document.blockCount() > 3);
    for (QTextBlock first = document.firstBlock(); first.isValid(); first = first.next()) {
        for (QTextBlock last = first; last.isValid(); last = last.next()) {
            BlockTexts texts(first, last);
            for (QTextBlock block = first;; block = block.next()) {
                QCOMPARE(texts.Next(block).toString(), block.text());
                if (block == last)
                    break;
            }
        }
    }
}

QTEST_APPLESS_MAIN(TstBlockTexts)
#include "tst_blocktexts.moc"
