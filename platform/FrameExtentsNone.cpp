#include "FrameExtents.h"

// Where no window manager reports its frames, the form keeps to what Qt tells of them.
std::unique_ptr<FrameExtents> FrameExtents::Watch(QWidget* /*window*/, Listener /*listener*/)
{
    return nullptr;
}

bool FrameExtents::Reported()
{
    return false;
}
