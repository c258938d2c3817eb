/*
 * Measures a text as a single QTextLine, switching the leading on before the height is read.
 */
#include "OneLine.h"

#include <QTextLayout>

OneLine LayOutOneLine(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return {line.ascent(), line.descent(), line.height(), line.naturalTextWidth()};
}
