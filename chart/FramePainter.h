#pragma once

#include <QString>

class QPainter;
class QPalette;
class QRect;
class TextMeasure;

// The chart's background in the button-face colour inside a raised 1 pixel bevel.
void PaintBackground(QPainter& painter, const QRect& bounds, const QPalette& palette);
// The title in blue, centred in `rect`, without frame or background; on a background too dark
// for blue text, a lighter blue.
void PaintTitle(QPainter& painter, const QRect& rect, const QString& title, const TextMeasure& text,
                const QPalette& palette);
