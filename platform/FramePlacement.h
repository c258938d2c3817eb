#pragma once

#include "FrameExtents.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>

// Keeps a window's outer frame on the rectangle the program asked for, in device pixels, while
// a window manager frames the window late, frames it anew or hands it to another manager: at
// each new frame it reports, the window is placed once more so that the frame covers that
// rectangle. Once the user has moved or resized the window, it stays where the user put it. A
// report that makes no sense, or none at all, leaves the window where it is.
class FramePlacement
{
public:
    FramePlacement() = default;
    FramePlacement(const FramePlacement&) = delete;
    FramePlacement& operator=(const FramePlacement&) = delete;

    // The watch of the window's frame, whose changes go to Changed.
    void Attach(std::unique_ptr<FrameExtents> extents);

    // The program places the window: its outer frame at `outer`, as far as the frame is known.
    void PlaceFrame(const QRect& outer);
    // Where the outer frame is: where it was asked to be until the user moved or resized the
    // window, then where the user put it.
    QRect Frame() const;
    bool UserPlaced() const { return userPlaced_; }

    void Changed(FrameExtents::Change change);

private:
    void Reframe(const std::optional<QMargins>& frame);
    void Place();
    void Configured();

    std::unique_ptr<FrameExtents> extents_;
    QRect target_;
    // The frame the last placement allowed for, and the client area it asked for.
    std::optional<QMargins> placedFor_;
    QRect requested_;
    // The window has reached the requested place since it was last asked for: from then on a
    // move or resize of the same frame is the user's.
    bool settled_ = false;
    // Where the client area sat in its frame when it settled.
    std::optional<QPoint> settledInFrame_;
    // The request was made a second time, after the manager placed the window elsewhere.
    bool askedAgain_ = false;
    // The window left its frame: whatever frame is reported next is a new one.
    bool reframing_ = false;
    bool userPlaced_ = false;
};
