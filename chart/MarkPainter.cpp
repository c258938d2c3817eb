#include "ChartLayout.h"
#include "ChartPainters.h"
#include "ChartStyle.h"
#include "CoverageMask.h"
#include "PaintPrimitives.h"
#include "TBarSeries.h"
#include "TColor.h"
#include "TextMeasure.h"

#include <QPainter>

namespace cs = chart_style;

namespace {

struct Mark
{
    int index = 0;
    QRect arrow;
    QRect box;
    QRect textArea;
    int textWidth = 0;
    bool arrowShown = false;
    bool boxShown = false;
    bool textShown = false;
};

std::vector<Mark> LayOutMarks(const ChartLayout& layout, const TBarSeries& series,
                              const std::vector<BarFace>& bars, const TextMeasure& text)
{
    std::vector<Mark> marks;
    marks.reserve(bars.size());
    const int arrowLength = std::max(0, series.MarksArrowLength());
    const int boxHeight = text.Height() + 2 * cs::kMarkPaddingY;
    const int halfDepth = layout.depth / 2;
    for (const BarFace& bar : bars) {
        // The mark of a bar whose middle is out of view would float beside the plot.
        const int middle = (bar.front.left() + bar.front.right()) / 2;
        if (middle < layout.front.left() || middle > layout.front.right()) {
            continue;
        }
        Mark mark;
        mark.index = bar.index;
        mark.textWidth = text.Width(series.MarkText(bar.index));
        const int width = mark.textWidth + 2 * cs::kMarkPaddingX;
        // Rising bars carry their mark over the middle of their top face, others below.
        const int x = middle + halfDepth;
        if (bar.rising) {
            const int start = bar.front.top() - halfDepth;
            mark.arrow = QRect(x, start - arrowLength + 1, 1, arrowLength);
            mark.box = QRect(x - width / 2, start - arrowLength - boxHeight + 1, width, boxHeight);
        } else {
            const int start = bar.front.bottom();
            mark.arrow = QRect(x, start + 1, 1, arrowLength);
            mark.box = QRect(x - width / 2, start + arrowLength + 1, width, boxHeight);
        }
        // Glyphs may reach a pixel past their advance.
        const int textLeft = mark.box.left() + (width - mark.textWidth) / 2;
        mark.textArea = QRect(textLeft - 1, mark.box.top() + cs::kMarkPaddingY, mark.textWidth + 2,
                              text.Height());
        marks.push_back(mark);
    }
    return marks;
}

// Marks are drawn in point order, each arrow before its box, so later ones lie on top. Close
// marks often leave only a sliver of frame of the one below: its text, the costly part, is
// then not drawn.
void FindVisible(std::vector<Mark>& marks, const QRect& bounds)
{
    CoverageMask covered(bounds);
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
        it->boxShown = !covered.Covered(it->box);
        it->textShown = it->boxShown && !covered.Covered(it->textArea);
        covered.Cover(it->box);
        it->arrowShown = !it->arrow.isEmpty() && !covered.Covered(it->arrow);
        covered.Cover(it->arrow);
    }
}

} // namespace

void PaintMarks(QPainter& painter, const ChartLayout& layout, const TBarSeries& series,
                const std::vector<BarFace>& bars, const TextMeasure& text)
{
    if (!series.MarksVisible() || bars.empty()) {
        return;
    }
    std::vector<Mark> marks = LayOutMarks(layout, series, bars, text);
    FindVisible(marks, layout.bounds);

    const QColor arrowColour = RgbColor(colour::clWhite);
    const QColor boxColour = RgbColor(colour::clPaleYellow);
    const QColor frameColour = RgbColor(colour::clBlack);
    painter.setFont(text.Font());
    painter.setPen(frameColour);
    const int baseline = cs::kMarkPaddingY + text.Ascent();
    for (const Mark& mark : marks) {
        if (mark.arrowShown) {
            painter.fillRect(mark.arrow, arrowColour);
        }
        if (mark.boxShown) {
            FillOutlinedRect(painter, mark.box, boxColour, frameColour);
        }
        if (mark.textShown) {
            painter.drawText(QPoint(mark.textArea.left() + 1, mark.box.top() + baseline),
                             series.MarkText(mark.index));
        }
    }
}
