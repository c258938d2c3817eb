#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// `from` moved `step` 255ths of the way to `to`, channel by channel.
QColor Blend(const QColor& from, const QColor& to, int step)
{
    const auto channel = [step](int a, int b) {
        return a + static_cast<int>(std::lround((b - a) * step / 255.0));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double RelativeLuminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) +
           0.0722 * Linear(colour.blue());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleColour(const QColor& preferred, const QColor& background, double minimum, double aim)
{
    if (ContrastRatio(preferred, background) >= minimum) {
        return preferred;
    }
    minimum = std::max(minimum, aim);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor extreme =
        ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
    if (ContrastRatio(extreme, background) < minimum) {
        return extreme;
    }
    // On the way to the extreme the luminance changes one way only: the contrast may first
    // fall, while the way crosses the background's luminance, but then only grows. So the
    // steps that reach the minimum all come after those that do not, and halving finds the
    // first of them.
    int low = 0;    // falls short
    int high = 255; // reaches it
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (ContrastRatio(Blend(preferred, extreme, middle), background) >= minimum ? high : low) =
            middle;
    }
    return Blend(preferred, extreme, high);
}
