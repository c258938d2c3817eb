/*
 * Builds rectangles and outlines from plain fills, which need no pen and leave the painter's pen
 * and brush as they were.
 */
#include "PaintPrimitives.h"

#include <QPainter>
#include <algorithm>

void OutlineRect(QPainter& painter, const QRect& rect, const QColor& outline)
{
    // QRect's right() and bottom() are the last pixels inside, so the four strips stay within
    // `rect`.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), outline);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), outline);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), outline);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), outline);
}

void FillOutlinedRect(QPainter& painter, const QRect& rect, const QColor& fill,
                      const QColor& outline)
{
    // Both colours are opaque: the outline colour under the inside makes two fills of five.
    painter.fillRect(rect, outline);
    // A rectangle 2 pixels wide or high is all edge; one of 5 by 4 has an inside of 3 by 2.
    if (rect.width() > 2 && rect.height() > 2) {
        painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
    }
}

QColor Darkened(const QColor& colour, int amount)
{
    return QColor(std::max(0, colour.red() - amount), std::max(0, colour.green() - amount),
                  std::max(0, colour.blue() - amount));
}
