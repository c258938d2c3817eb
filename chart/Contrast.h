#pragma once

#include <QColor>

// Contrast as WCAG 2 measures it, between opaque sRGB colours.

// The least contrast a text needs against what it is drawn on, and a line or other mark that
// must be seen.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLineContrast = 3.0;
// What a text colour that falls short is moved to: antialiased glyphs are drawn partly in the
// background's colour, so a text set at exactly 4.5:1 is drawn at well below it. Set at 9:1,
// the glyphs of the chart's 8 point texts reach 4.5:1 as drawn.
inline constexpr double kTextContrastAim = 9.0;

// Relative luminance: 0 for black to 1 for white.
double RelativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours to 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// `preferred` when it has at least `minimum` contrast against `background`; otherwise the
// colour closest to it, on the straight way from it to white or to black (whichever stands
// out more from the background), that has `aim` (at least the minimum). A background that even
// white or black cannot reach the aim against gets that one of the two.
QColor LegibleColour(const QColor& preferred, const QColor& background, double minimum,
                     double aim = 0);
