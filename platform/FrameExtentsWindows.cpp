#include "FrameExtents.h"

// Windows draws a window's frame itself and Qt tells its size: there is no window manager's
// report to watch.
std::unique_ptr<FrameExtents> FrameExtents::Watch(QWidget* /*window*/, Listener /*listener*/)
{
    return nullptr;
}

bool FrameExtents::Reported()
{
    return false;
}
