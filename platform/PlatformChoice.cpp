/*
 * Looks for a choice the user made first, then for an X display, and lets Qt decide when either
 * check settles it.
 */
#include "PlatformChoice.h"

#include <algorithm>

namespace {

// An empty value counts as unset.
bool Set(const std::optional<std::string_view>& value)
{
    return value.has_value() && !value->empty();
}

// Qt takes its options with one dash or two.
bool NamesPlatform(std::string_view argument)
{
    return argument == "-platform" || argument == "--platform";
}

} // namespace

std::optional<std::string_view> ChoosePlatform(const StartEnvironment& environment)
{
    // The option's presence is enough; its value is not read here.
    if (Set(environment.qpaPlatform) ||
        std::any_of(environment.arguments.begin(), environment.arguments.end(), NamesPlatform))
        return std::nullopt;
    if (!Set(environment.display))
        return std::nullopt;
    if (Set(environment.waylandDisplay))
        return "xcb;wayland";
    return "xcb";
}
