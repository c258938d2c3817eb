#include "ChartFont.h"

#include "FontMapping.h"

QFont ChartTextFont()
{
    // 8 points at 96 dpi are 10.67 pixels, taken as a character height of 11 whole pixels.
    return MapFont({"Arial", -11});
}
