#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <vector>

// Connected areas of one exact colour in a rendered chart, to check what a user would see.
struct PixelRegion
{
    QRect box;
    int pixels = 0;
};

// Every 4-connected area of pixels of exactly `colour` (alpha ignored), in scan order.
std::vector<PixelRegion> FindRegions(const QImage& image, QRgb colour);
// The regions of `regions` that lie wholly inside `area`.
std::vector<PixelRegion> RegionsInside(const std::vector<PixelRegion>& regions, const QRect& area);
// Length of the longest vertical (or horizontal) run of `colour` anywhere in the image.
int LongestVerticalRun(const QImage& image, QRgb colour);
int LongestHorizontalRun(const QImage& image, QRgb colour);
