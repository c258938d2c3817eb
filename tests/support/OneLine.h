#pragma once

#include <QFont>
#include <QString>

// What Qt makes of a text laid out as one line in a font, leading included: the faces that draw
// it decide its heights, its width is what is drawn.
struct OneLine
{
    qreal ascent;
    qreal descent;
    qreal height;
    qreal width;
};

OneLine LayOutOneLine(const QString& text, const QFont& font);
