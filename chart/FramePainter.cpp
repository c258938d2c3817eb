/*
 * Draws the chart's background with its bevel, and the title in a colour chosen against the same
 * button-face colour that fills the background.
 */
#include "ChartPainters.h"
#include "ChartStyle.h"
#include "Contrast.h"
#include "TColor.h"
#include "TextMeasure.h"

#include <QPainter>
#include <QPalette>

void PaintBackground(QPainter& painter, const QRect& bounds, const QPalette& palette)
{
    painter.fillRect(bounds, ColorToQColor(colour::clBtnFace, palette));
    const int bevel = chart_style::kBevelWidth;
    const QColor light = ColorToQColor(colour::clBtnHighlight, palette);
    const QColor shadow = ColorToQColor(colour::clBtnShadow, palette);
    painter.fillRect(QRect(bounds.left(), bounds.top(), bounds.width(), bevel), light);
    painter.fillRect(QRect(bounds.left(), bounds.top(), bevel, bounds.height()), light);
    // QRect's bottom() and right() lie inside the rectangle, hence the + 1: for rows 0 to 99, a 1
    // pixel bevel starts at 99. Drawn after the light edges, the shadow takes the corners they
    // share.
    painter.fillRect(QRect(bounds.left(), bounds.bottom() - bevel + 1, bounds.width(), bevel),
                     shadow);
    painter.fillRect(QRect(bounds.right() - bevel + 1, bounds.top(), bevel, bounds.height()),
                     shadow);
}

void PaintTitle(QPainter& painter, const QRect& rect, const QString& title, const TextMeasure& text,
                const QPalette& palette)
{
    if (rect.isNull() || title.isEmpty()) {
        return;
    }
    // The font that was measured, so the line fits the height PlaceTitle reserved.
    painter.setFont(text.Font());
    painter.setPen(LegibleColour(RgbColor(colour::clBlue),
                                 ColorToQColor(colour::clBtnFace, palette), kTextContrast,
                                 kTextContrastAim));
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, title);
}
