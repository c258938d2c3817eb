// Tells what Windows knows of a top-level window, for the end-to-end test under Wine: its
// window rectangle, its client area on the screen and the width of the resize borders that
// Windows 10 and later leave invisible (left, right and bottom), which a window's visible frame
// does not include; and whether it is the foreground window, the one keys go to.
//
//   window_probe TITLE   prints "window L T W H", "client L T W H", "border B" and
//                        "foreground 1" (or 0)
#include <cstdio>
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    HWND window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr)
        return 1;
    RECT outer;
    RECT client;
    POINT origin{0, 0};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) ||
        !ClientToScreen(window, &origin))
        return 1;
    const int border = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    std::printf("window %ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
                outer.bottom - outer.top);
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::printf("border %d\n", border);
    std::printf("foreground %d\n", GetForegroundWindow() == window ? 1 : 0);
    return 0;
}
