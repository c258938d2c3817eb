/*
 * Converts axis values to pixels and back, and chooses round label steps and the tick values that
 * lie on them. Degenerate ranges give a fallback result instead of a division by zero.
 */
#include "AxisScale.h"

#include <algorithm>
#include <cmath>

AxisScale::AxisScale(double minValue, double maxValue, double pixelAtMin, double pixelAtMax)
    : min_(minValue), max_(maxValue), pixelAtMin_(pixelAtMin)
{
    const double span = maxValue - minValue;
    // With values 0 to 10 on pixels 200 to 100 this is -10, so value 3 maps to 170. A zero span
    // maps every value to pixelAtMin_.
    pixelsPerUnit_ = span != 0 ? (pixelAtMax - pixelAtMin) / span : 0;
}

double AxisScale::ToPixel(double value) const
{
    return pixelAtMin_ + (value - min_) * pixelsPerUnit_;
}

double AxisScale::FromPixel(double pixel) const
{
    return pixelsPerUnit_ != 0 ? min_ + (pixel - pixelAtMin_) / pixelsPerUnit_ : min_;
}

double LabelStep(double span, double lengthPixels, double minSpacing, double minStep)
{
    if (!(span > 0) || !(lengthPixels > 0) || !std::isfinite(span)) {
        return std::max(minStep, 1.0);
    }
    // Span 100 over 300 pixels with spacing 40 wants 13.3: power is 10, factor 1 is too small, so
    // the step is 20.
    const double wanted = std::max(span * minSpacing / lengthPixels, minStep);
    double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            if (factor * power >= wanted * (1 - 1e-9)) {
                return factor * power;
            }
        }
        power *= 10;
    }
}

std::vector<double> TickValues(double min, double max, double step)
{
    std::vector<double> ticks;
    if (!(step > 0) || !(max >= min)) {
        return ticks;
    }
    // A zoom can ask for far more ticks than fit; labels that close are of no use to anyone.
    constexpr double kMaxTicks = 1000;
    if ((max - min) / step > kMaxTicks) {
        return ticks;
    }
    const double tolerance = step * 1e-9;
    // Multiplying a whole k by the step keeps rounding errors from adding up from tick to tick.
    for (double k = std::ceil((min - tolerance) / step); k * step <= max + tolerance; ++k) {
        ticks.push_back(k * step);
    }
    return ticks;
}
