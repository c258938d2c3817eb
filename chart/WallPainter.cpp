#include "ChartLayout.h"
#include "ChartPainters.h"
#include "ChartSettings.h"
#include "PaintPrimitives.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <array>

namespace {

QBrush WallBrush(const TChartWall& wall, const QPalette& palette)
{
    if (wall.Style == TBrushStyle::bsClear) {
        return Qt::NoBrush;
    }
    return ColorToQColor(wall.Color, palette);
}

void PaintGrid(QPainter& painter, const ChartLayout& layout)
{
    const QRect front = layout.front;
    const QRect back = layout.Back();
    const int d = layout.depth;
    QPen grid(RgbColor(colour::clGray), 1, Qt::DotLine);
    grid.setCapStyle(Qt::FlatCap);
    painter.setPen(grid);
    // A grid line on a wall's edge would break that edge's solid outline.
    for (const auto& label : layout.y.labels) {
        const int y = label.pixel;
        if (y <= front.top() || y >= front.bottom()) {
            continue;
        }
        painter.drawLine(front.left(), y, front.left() + d, y - d);
        painter.drawLine(back.left(), y - d, back.right(), y - d);
    }
    for (const auto& label : layout.x.labels) {
        const int x = label.pixel;
        if (x <= front.left() || x >= front.right()) {
            continue;
        }
        painter.drawLine(x, front.bottom(), x + d, front.bottom() - d);
        painter.drawLine(x + d, back.top(), x + d, back.bottom());
    }
}

} // namespace

void PaintWalls(QPainter& painter, const ChartLayout& layout, const TChartWalls& walls,
                const QPalette& palette)
{
    const QRect front = layout.front;
    const QRect back = layout.Back();
    const QPen outline(Qt::black, 1);
    painter.setPen(outline);

    const QBrush backBrush = WallBrush(walls.Back, palette);
    if (backBrush.style() != Qt::NoBrush) {
        painter.fillRect(back, backBrush);
    }
    OutlineRect(painter, back, Qt::black);

    const std::array<QPoint, 4> leftWall{front.topLeft(), back.topLeft(), back.bottomLeft(),
                                         front.bottomLeft()};
    painter.setBrush(WallBrush(walls.Left, palette));
    painter.drawConvexPolygon(leftWall.data(), static_cast<int>(leftWall.size()));

    const std::array<QPoint, 4> floor{front.bottomLeft(), back.bottomLeft(), back.bottomRight(),
                                      front.bottomRight()};
    painter.setBrush(WallBrush(walls.Bottom, palette));
    painter.drawConvexPolygon(floor.data(), static_cast<int>(floor.size()));

    PaintGrid(painter, layout);
}
