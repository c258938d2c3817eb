#include "LinePitch.h"

#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// A line's height, less a negative leading: such a face brings its lines closer, as Qt's own
// layout does.
qreal Extent(const QTextLine& line)
{
    return line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : qreal(0));
}

} // namespace

qreal LinePitch::Drop(const QTextLine& line) const
{
    return std::max<qreal>(0, ascent - line.ascent());
}

qreal LinePitch::Room(const QTextLine& line) const
{
    return std::max(height, Drop(line) + Extent(line));
}

LinePitch MeasureLinePitch(const QFont& font, QPaintDevice* device)
{
    // Hangul in the text makes Qt load the face for Hangul, which costs a start-up time; where
    // the face has Hangul itself, its letters give the same line.
    const bool ownHangul = QRawFont::fromFont(font).supportsCharacter(QChar(0xAC00));
    QTextLayout layout(ownHangul ? QStringLiteral("0Ag") : QStringLiteral("0Ag가"), font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return {line.ascent(), Extent(line)};
}
