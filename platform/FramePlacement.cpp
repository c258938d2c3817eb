#include "FramePlacement.h"

void FramePlacement::Attach(std::unique_ptr<FrameExtents> extents)
{
    extents_ = std::move(extents);
    placedFor_ = extents_->Frame();
}

void FramePlacement::PlaceFrame(const QRect& outer)
{
    target_ = outer;
    userPlaced_ = false;
    Place();
}

QRect FramePlacement::Frame() const
{
    if (!userPlaced_ || !extents_)
        return target_;
    return extents_->Client().marginsAdded(extents_->Frame().value_or(QMargins()));
}

void FramePlacement::Changed(FrameExtents::Change change)
{
    switch (change) {
    case FrameExtents::Change::Reported:
        Reframe(extents_->Frame());
        break;
    case FrameExtents::Change::Reparented:
        reframing_ = true;
        settled_ = false;
        break;
    case FrameExtents::Change::Configured:
        Configured();
        break;
    case FrameExtents::Change::Destroyed:
        break; // nothing left to place
    case FrameExtents::Change::ManagerSettled:
        // A manager that was starting may have dropped the last request: ask once more.
        if (!settled_ && !userPlaced_ && !requested_.isNull())
            extents_->Configure(requested_);
        break;
    }
}

void FramePlacement::Reframe(const std::optional<QMargins>& frame)
{
    if (!frame || userPlaced_)
        return; // a report that makes no sense leaves the window where it is
    if (frame == placedFor_ && !reframing_)
        return; // the same frame again: the window is placed for it already
    placedFor_ = frame;
    reframing_ = false;
    Place();
}

void FramePlacement::Place()
{
    if (!extents_)
        return;
    const QRect client = target_.marginsRemoved(placedFor_.value_or(QMargins()));
    if (client.width() < 1 || client.height() < 1)
        return; // a frame larger than the window itself: no place fits it
    requested_ = client;
    askedAgain_ = false;
    settled_ = extents_->Client() == requested_;
    settledInFrame_ = extents_->InFrame();
    if (!settled_)
        extents_->Configure(requested_);
}

void FramePlacement::Configured()
{
    const QRect client = extents_->Client();
    if (userPlaced_)
        return;
    if (!settled_) {
        // Until the window gets where it was asked to go, moves are the window manager's. A
        // manager may still carry out its own first placement after the request (one that keeps
        // a window on the screen, for one): ask once more, and then leave it to the manager.
        settled_ = client == requested_;
        settledInFrame_ = extents_->InFrame();
        if (!settled_ && !askedAgain_) {
            askedAgain_ = true;
            extents_->Configure(requested_);
        }
        return;
    }
    if (client == requested_ || !placedFor_)
        return;
    if (extents_->InFrame() != settledInFrame_) {
        // Moved inside its frame, or out of it: the manager arranges it anew (a manager that
        // ends puts its windows back on the screen), no user does that.
        settled_ = false;
        return;
    }
    // Moved away from its place: either a new frame whose report is on its way, or the user.
    const std::optional<QMargins> now = extents_->ReadFrame();
    if (now && now != placedFor_) {
        Reframe(now);
        return;
    }
    userPlaced_ = true;
}
