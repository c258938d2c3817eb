#pragma once

#include <vector>

// Linear mapping between the values of one axis and pixel positions along it.
class AxisScale
{
public:
    AxisScale() = default;
    AxisScale(double minValue, double maxValue, double pixelAtMin, double pixelAtMax);

    double Min() const { return min_; }
    double Max() const { return max_; }
    double ToPixel(double value) const;
    double FromPixel(double pixel) const;
    // Pixels per unit of value; negative where pixels run against the values (vertical axes).
    double PixelsPerUnit() const { return pixelsPerUnit_; }

private:
    double min_ = 0;
    double max_ = 1;
    double pixelAtMin_ = 0;
    double pixelsPerUnit_ = 1;
};

// The smallest step of the form 1, 2 or 5 times a power of ten, and at least `minStep`, that
// keeps neighbouring labels `minSpacing` pixels or more apart on an axis of `lengthPixels`
// showing `span` units.
double LabelStep(double span, double lengthPixels, double minSpacing, double minStep);

// Every multiple of `step` from `min` to `max`, both included (a little float noise allowed).
std::vector<double> TickValues(double min, double max, double step);
