#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Rectangles drawn with fills only: they land on whole logical pixels, so at any device pixel
// ratio a 1 pixel outline is exactly ratio device pixels wide and never blurred.

// Fills `rect` with opaque colours: its edge pixels with `outline`, the inside with `fill`.
void FillOutlinedRect(QPainter& painter, const QRect& rect, const QColor& fill,
                      const QColor& outline);
void OutlineRect(QPainter& painter, const QRect& rect, const QColor& outline);
// `colour` made darker by `amount` in each channel.
QColor Darkened(const QColor& colour, int amount);
