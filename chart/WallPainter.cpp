/*
 * Paints the back wall, left wall and floor, then the grid over them. The side walls are slanted
 * quadrilaterals joining the edges of the front and back rectangles, and grid lines follow the
 * same slant by the layout's depth. Line colours are chosen against the face of the wall they lie
 * on, so differently coloured walls can have different outlines and grids.
 */
#include "ChartLayout.h"
#include "ChartPainters.h"
#include "ChartSettings.h"
#include "Contrast.h"
#include "PaintPrimitives.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <array>

namespace {

// A clear wall gets no brush, leaving the background already painted visible; WallFace still names
// a colour for it, which the contrast checks need.
QBrush WallBrush(const TChartWall& wall, const QPalette& palette)
{
    if (wall.Style == TBrushStyle::bsClear) {
        return Qt::NoBrush;
    }
    return ColorToQColor(wall.Color, palette);
}

// The outline in black and the grid in grey, each lightened where the wall is too dark for it.
QColor WallOutline(const TChartWall& wall, const QPalette& palette)
{
    return LegibleColour(RgbColor(colour::clBlack), WallFace(wall, palette), kLineContrast);
}

// Each wall has its own pen, as a grey that reads well on one face may vanish on another.
QPen GridPen(const TChartWall& wall, const QPalette& palette)
{
    QPen grid(LegibleColour(RgbColor(colour::clGray), WallFace(wall, palette), kLineContrast), 1,
              Qt::DotLine);
    grid.setCapStyle(Qt::FlatCap);
    return grid;
}

void PaintGrid(QPainter& painter, const ChartLayout& layout, const TChartWalls& walls,
               const QPalette& palette)
{
    const QRect front = layout.front;
    const QRect back = layout.Back();
    const int d = layout.depth;
    const QPen onLeft = GridPen(walls.Left, palette);
    const QPen onBack = GridPen(walls.Back, palette);
    const QPen onFloor = GridPen(walls.Bottom, palette);
    // A grid line on a wall's edge would break that edge's solid outline.
    for (const auto& label : layout.y.labels) {
        const int y = label.pixel;
        if (y <= front.top() || y >= front.bottom()) {
            continue;
        }
        // One value line in two parts: at depth 10, a label at y = 100 climbs the left wall to y =
        // 90 and runs on across the back wall at 90.
        painter.setPen(onLeft);
        painter.drawLine(front.left(), y, front.left() + d, y - d);
        painter.setPen(onBack);
        painter.drawLine(back.left(), y - d, back.right(), y - d);
    }
    for (const auto& label : layout.x.labels) {
        const int x = label.pixel;
        if (x <= front.left() || x >= front.right()) {
            continue;
        }
        // Likewise for X: the line crosses the floor, shifted right by the depth at its far end,
        // and continues straight up the back wall from there.
        painter.setPen(onFloor);
        painter.drawLine(x, front.bottom(), x + d, front.bottom() - d);
        painter.setPen(onBack);
        painter.drawLine(x + d, back.top(), x + d, back.bottom());
    }
}

} // namespace

// For a clear wall this is the button face, the colour of the chart background that shows through
// it.
QColor WallFace(const TChartWall& wall, const QPalette& palette)
{
    return ColorToQColor(wall.Style == TBrushStyle::bsClear ? colour::clBtnFace : wall.Color,
                         palette);
}

void PaintWalls(QPainter& painter, const ChartLayout& layout, const TChartWalls& walls,
                const QPalette& palette)
{
    const QRect front = layout.front;
    const QRect back = layout.Back();

    const QBrush backBrush = WallBrush(walls.Back, palette);
    if (backBrush.style() != Qt::NoBrush) {
        painter.fillRect(back, backBrush);
    }
    // Drawn for a clear wall too, so its shape stays visible without a fill.
    OutlineRect(painter, back, WallOutline(walls.Back, palette));

    // The corners go round the wall in order, as drawConvexPolygon joins neighbours and closes the
    // shape; swapping two would cross its sides.
    const std::array<QPoint, 4> leftWall{front.topLeft(), back.topLeft(), back.bottomLeft(),
                                         front.bottomLeft()};
    painter.setPen(QPen(WallOutline(walls.Left, palette), 1));
    painter.setBrush(WallBrush(walls.Left, palette));
    painter.drawConvexPolygon(leftWall.data(), static_cast<int>(leftWall.size()));

    const std::array<QPoint, 4> floor{front.bottomLeft(), back.bottomLeft(), back.bottomRight(),
                                      front.bottomRight()};
    painter.setPen(QPen(WallOutline(walls.Bottom, palette), 1));
    painter.setBrush(WallBrush(walls.Bottom, palette));
    painter.drawConvexPolygon(floor.data(), static_cast<int>(floor.size()));

    // Has to come last, or the wall fills would cover the grid lines.
    PaintGrid(painter, layout, walls, palette);
}
