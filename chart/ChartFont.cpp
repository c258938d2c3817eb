#include "ChartFont.h"

#include "FontMapping.h"

QFont ChartTextFont()
{
    // 8 points at 96 dpi, rounded to whole pixels as the original layout measured it.
    return MapFont({"Arial", -11});
}
