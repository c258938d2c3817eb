/*
 * Turns the editor's own layout into encoded lines. It goes through the blocks in document order
 * and through the wrapped lines of each block, cutting every line from the block's text before
 * converting it. A block has to be laid out before its lines are counted.
 */
#include "EditorLines.h"

#include "Cp949Converter.h"
#include "Utf16View.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

QList<QByteArray> EditorDisplayLines(const QPlainTextEdit& editor)
{
    QTextDocument* document = editor.document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    Cp949Converter converter;
    QList<QByteArray> lines;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block); // lays the block out if it is not
        const QTextLayout* blockLayout = block.layout();
        const QString text = block.text();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            QStringView part = QStringView(text).mid(line.textStart(), line.textLength());
            if (part.endsWith(QChar::LineSeparator))
                part.chop(1);
            lines << QByteArray::fromStdString(converter.Encode(Utf16View(part)));
        }
    }
    // Drops one line at most: "a" followed by two line breaks gives three lines and keeps two, and
    // an empty document keeps none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
