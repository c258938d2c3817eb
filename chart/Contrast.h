#pragma once

#include <QColor>

// Contrast as WCAG 2 measures it, between opaque sRGB colours.

// The least contrast a text needs against what it is drawn on, and a line or other mark that
// must be seen.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLineContrast = 3.0;

// Relative luminance: 0 for black to 1 for white.
double RelativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours to 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// `preferred` when it has at least `minimum` contrast against `background`; otherwise the
// colour closest to it, on the straight way from it to white or to black (whichever stands
// out more from the background), that has. A background that even white or black cannot
// reach the minimum against gets that one of the two.
QColor LegibleColour(const QColor& preferred, const QColor& background, double minimum);
