// Tells what Windows knows of a top-level window, for the end-to-end test under Wine: its
// window rectangle, its client area on the screen and the width of the resize borders that
// Windows 10 and later leave invisible (left, right and bottom), which a window's visible frame
// does not include; whether it is the foreground window, the one keys go to; and whether its
// title bar shows an icon.
//
//   window_probe TITLE   prints "window L T W H", "client L T W H", "border B",
//                        "foreground 1" (or 0) and "caption_icon 1" (or 0);
//                        exits with 1 when no window has that title
#include <cstdio>
// shellapi.h needs what windows.h defines first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

int main()
{
    // The title as given, in UTF-16: a Korean title whatever the system's code page.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 2)
        return 2;
    HWND window = FindWindowW(nullptr, argv[1]);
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
    // A caption shows the window's icon (the program's, which Qt gives every window class it
    // registers) where the window has a system menu and is not framed as a modal dialog.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool captionIcon = (style & WS_SYSMENU) != 0 && (extended & WS_EX_DLGMODALFRAME) == 0;
    std::printf("caption_icon %d\n", captionIcon ? 1 : 0);
    return 0;
}
