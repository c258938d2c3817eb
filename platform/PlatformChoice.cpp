/*
 * Decides from the values in StartEnvironment alone, without reading or changing the environment
 * itself; the names returned are string literals, so the views stay valid after the call.
 */
#include "PlatformChoice.h"

#include <algorithm>

namespace {

// Present but empty counts as unset: DISPLAY="" does not lead to xcb.
bool Set(const std::optional<std::string_view>& value)
{
    return value.has_value() && !value->empty();
}

// Qt takes its options with one dash or two.
bool NamesPlatform(std::string_view argument)
{
    return argument == "-platform" || argument == "--platform";
}

bool UserChosePlatform(const StartEnvironment& environment)
{
    return Set(environment.qpaPlatform) ||
           std::any_of(environment.arguments.begin(), environment.arguments.end(), NamesPlatform);
}

} // namespace

std::optional<std::string_view> ChoosePlatform(const StartEnvironment& environment)
{
    if (UserChosePlatform(environment))
        return std::nullopt;
    // Without an X display, Qt chooses even when waylandDisplay is set.
    if (!Set(environment.display))
        return std::nullopt;
    if (Set(environment.waylandDisplay))
        return "xcb;wayland";
    return "xcb";
}

std::optional<std::string_view> ChooseWindowsPlatform(const StartEnvironment& environment)
{
    if (UserChosePlatform(environment))
        return std::nullopt;
    return "windows:fontengine=gdi";
}
