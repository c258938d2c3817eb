/*
 * Finds areas and runs of one colour by comparing pixels exactly, so antialiased edges in a
 * blended shade do not count. The region search flood-fills from each unvisited matching pixel,
 * and its result can be narrowed to a rectangle; the run searches scan the image by themselves.
 */
#include "PixelRegions.h"

#include <algorithm>

namespace {

bool Matches(const QImage& image, int x, int y, QRgb colour)
{
    // Both sides are masked, so 0x0000FF matches a stored 0xFF0000FF.
    return (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
}

} // namespace

std::vector<PixelRegion> FindRegions(const QImage& image, QRgb colour)
{
    std::vector<PixelRegion> regions;
    // One flag per pixel, row after row: in an image 537 wide, (2, 1) is entry 539.
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()), false);
    const auto at = [&](int x, int y) {
        return static_cast<std::size_t>(y * image.width() + x);
    };
    std::vector<QPoint> stack;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[at(x, y)] || !Matches(image, x, y, colour)) {
                continue;
            }
            PixelRegion region;
            region.box = QRect(x, y, 1, 1);
            stack.push_back({x, y});
            // Marked when pushed, not when popped; otherwise a pixel reached from two neighbours
            // would be stacked and counted twice.
            seen[at(x, y)] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++region.pixels;
                region.box |= QRect(p, QSize(1, 1));
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + step;
                    // The bounds tests must come before the lookups in `seen` and the image, which
                    // need a position inside.
                    if (n.x() < 0 || n.y() < 0 || n.x() >= image.width() ||
                        n.y() >= image.height() || seen[at(n.x(), n.y())] ||
                        !Matches(image, n.x(), n.y(), colour)) {
                        continue;
                    }
                    seen[at(n.x(), n.y())] = true;
                    stack.push_back(n);
                }
            }
            regions.push_back(region);
        }
    }
    return regions;
}

std::vector<PixelRegion> RegionsInside(const std::vector<PixelRegion>& regions, const QRect& area)
{
    std::vector<PixelRegion> inside;
    // A box that touches the edge of `area` from within still counts as inside.
    std::copy_if(regions.begin(), regions.end(), std::back_inserter(inside),
                 [&](const PixelRegion& r) { return area.contains(r.box); });
    return inside;
}

int LongestVerticalRun(const QImage& image, QRgb colour)
{
    int best = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Starts at 0 for each column, so a run cannot carry over from the bottom of one column to
        // the top of the next.
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = Matches(image, x, y, colour) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

int LongestHorizontalRun(const QImage& image, QRgb colour)
{
    int best = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = Matches(image, x, y, colour) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}
