#pragma once

#include <QtGlobal>

class QFont;
class QPaintDevice;
class QTextLine;

// How high each display line of the memo stands and how far below its top its baseline lies.
// Qt gives a line the heights of the faces that draw it: where the memo's face lacks Hangul,
// lines with Hangul (drawn by a fallback face) would stand otherwise than lines without, and the
// record columns would no longer read down the memo as a table.
struct LinePitch
{
    qreal ascent = 0;
    qreal height = 0;

    // How far below the top of its room a line is laid, so that its baseline is the others'.
    qreal Drop(const QTextLine& line) const;
    // The room a line takes: the pitch, or more for a line drawn by a taller face.
    qreal Room(const QTextLine& line) const;
};

// The pitch of a line holding both the face's own characters and Hangul: the face's own where it
// has Hangul.
LinePitch MeasureLinePitch(const QFont& font, QPaintDevice* device);
