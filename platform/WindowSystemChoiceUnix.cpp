/*
 * Hands three environment variables and the command-line arguments to ChoosePlatform, and writes
 * QT_QPA_PLATFORM only when that call returns a platform.
 */
#include "PlatformChoice.h"
#include "WindowSystemChoice.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// A variable set to an empty text counts as present; only an unset one gives nullopt.
std::optional<std::string_view> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

} // namespace

void PrepareWindowSystem(int argc, char** argv)
{
    // Skips the program name. With argc 0 both ends are argv, so the list is empty.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const std::optional<std::string_view> platform =
        ChoosePlatform({Environment("QT_QPA_PLATFORM"), Environment("DISPLAY"),
                        Environment("WAYLAND_DISPLAY"), arguments});
    if (platform)
        qputenv("QT_QPA_PLATFORM",
                QByteArray(platform->data(), static_cast<qsizetype>(platform->size())));
}
