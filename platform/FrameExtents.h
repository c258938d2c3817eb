#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The frame a window manager draws around a top-level window, as the manager reports it, and
// the window's place on the screen, both in device pixels. Only X11 tells a program its frame
// (_NET_FRAME_EXTENTS) and lets it place its windows; elsewhere Watch gives nothing.
class FrameExtents
{
public:
    enum class Change
    {
        Reported,   // the frame's report arrived, changed or was renewed
        Reparented, // the window left its frame or went into a new one
        Configured, // the window moved or changed size
        // A window manager took over a moment ago; one starting may miss what a window asked
        // of it meanwhile.
        ManagerSettled,
        // Another program destroyed the native window: it is gone for good.
        Destroyed,
    };
    using Listener = std::function<void(Change)>;

    virtual ~FrameExtents() = default;

    // The frame as last reported, or nothing while none is reported or the report makes no
    // sense (a negative side, or a frame as wide or as high as the screen).
    virtual std::optional<QMargins> Frame() const = 0;
    // The frame as the window manager reports it right now, read afresh.
    virtual std::optional<QMargins> ReadFrame() = 0;
    // The window's client area on the screen, as last configured.
    virtual QRect Client() const = 0;
    // Where the client area sits inside the window manager's frame, or nothing while the
    // window has no frame window of its own. The user moving or resizing a window moves or
    // resizes the frame and leaves this as it is; a manager arranging its frame anew does not.
    virtual std::optional<QPoint> InFrame() const = 0;
    // Asks for the client area at `client`: position and size of the window inside its frame.
    virtual void Configure(const QRect& client) = 0;

    // Whether the platform the program runs on reports frames.
    static bool Reported();
    // Watches `window`, whose native window must exist, and tells `listener` of every change.
    // Null where the platform reports no frames.
    static std::unique_ptr<FrameExtents> Watch(QWidget* window, Listener listener);
};
