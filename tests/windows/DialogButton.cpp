// Presses a button of another program's dialog, or tells whether a check box of it is checked,
// for the installer's test under Wine: the pages of an installer are driven as a user drives
// them, by their buttons, found by their texts.
//
//   dialog_button press TITLE TEXT     presses the button TEXT of the window titled TITLE (blanks
//                                      at the title's end left aside)
//   dialog_button checked TITLE TEXT   whether its check box TEXT is checked
// Exits with 0 when pressed (checked), 1 while there is no such button, visible and enabled
// (or it is not checked).
#include <string>
// shellapi.h needs what windows.h defines first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace {

struct Search
{
    std::wstring text;
    HWND found = nullptr;
};

// A control's text as it reads, without the '&' that marks its access key.
std::wstring ReadText(HWND control)
{
    wchar_t buffer[256] = {};
    GetWindowTextW(control, buffer, 256);
    std::wstring text;
    for (const wchar_t* c = buffer; *c != 0; ++c) {
        if (*c != L'&')
            text += *c;
    }
    return text;
}

BOOL CALLBACK Visit(HWND control, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    wchar_t kind[32] = {};
    GetClassNameW(control, kind, 32);
    if (lstrcmpiW(kind, L"Button") == 0 && IsWindowVisible(control) && IsWindowEnabled(control) &&
        ReadText(control) == search->text) {
        search->found = control;
        return FALSE;
    }
    return TRUE;
}

// The top-level window whose title, but for blanks at its end, is `title`: an installer's
// caption may end in one.
HWND FindTitled(const std::wstring& title)
{
    struct Found
    {
        const std::wstring& title;
        HWND window = nullptr;
    } found{title};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* f = reinterpret_cast<Found*>(parameter);
            wchar_t buffer[256] = {};
            GetWindowTextW(window, buffer, 256);
            std::wstring text = buffer;
            while (!text.empty() && text.back() == L' ')
                text.pop_back();
            if (text != f->title)
                return TRUE;
            f->window = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.window;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 4)
        return 2;
    const std::wstring mode = argv[1];
    HWND window = FindTitled(argv[2]);
    if (window == nullptr)
        return 1;
    Search search{argv[3]};
    EnumChildWindows(window, Visit, reinterpret_cast<LPARAM>(&search)); // children's too
    if (search.found == nullptr)
        return 1;
    if (mode == L"press")
        return PostMessageW(search.found, BM_CLICK, 0, 0) ? 0 : 2;
    if (mode == L"checked")
        return SendMessageW(search.found, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
    return 2;
}
