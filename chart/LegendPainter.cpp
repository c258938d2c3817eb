/*
 * Places the legend's rows by fixed offsets from the box the layout has already computed, so the
 * box must have been sized for the same items and font. A null box or an empty item list draws
 * nothing.
 */
#include "ChartPainters.h"
#include "ChartStyle.h"
#include "PaintPrimitives.h"
#include "TextMeasure.h"

#include <QPainter>

namespace cs = chart_style;

void PaintLegend(QPainter& painter, const ChartLayout& layout, const std::vector<LegendItem>& items,
                 const TextMeasure& text)
{
    if (layout.legend.isNull() || items.empty()) {
        return;
    }
    const QRect box = layout.legend;
    painter.fillRect(box.translated(cs::kLegendShadowSize, cs::kLegendShadowSize), Qt::black);
    FillOutlinedRect(painter, box, Qt::white, Qt::black);

    painter.setFont(text.Font());
    painter.setPen(Qt::black);
    const int rowHeight = layout.legendRowHeight;
    const int swatchLeft = box.left() + cs::kLegendPaddingX;
    const int textLeft = swatchLeft + layout.legendSwatchWidth + cs::kLegendTextGap;
    const int textTop = (rowHeight - text.Height()) / 2;
    for (std::size_t row = 0; row < items.size(); ++row) {
        const int top = box.top() + cs::kLegendPaddingY + static_cast<int>(row) * rowHeight;
        // Two pixels stay free above and below: a row 16 high gets a swatch 12 high, and swatches
        // of neighbouring rows are 4 apart.
        const QRect swatch(swatchLeft, top + 2, layout.legendSwatchWidth, rowHeight - 4);
        FillOutlinedRect(painter, swatch, items[row].colour, Qt::black);
        // drawText takes the baseline at this point, hence the added ascent.
        painter.drawText(QPoint(textLeft, top + textTop + text.Ascent()), items[row].text);
    }
}
