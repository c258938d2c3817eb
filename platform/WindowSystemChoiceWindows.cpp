#include "PlatformChoice.h"
#include "WindowSystemChoice.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

// Windows has one window system, and it lets a program place its windows; what is chosen here
// is how it draws and matches text. (An X display that Wine passes on is not Windows'.)
void PrepareWindowSystem(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const char* qpaPlatform = std::getenv("QT_QPA_PLATFORM");
    const std::optional<std::string_view> platform = ChooseWindowsPlatform(
        {qpaPlatform != nullptr ? std::optional<std::string_view>(qpaPlatform) : std::nullopt,
         std::nullopt, std::nullopt, arguments});
    if (platform)
        qputenv("QT_QPA_PLATFORM",
                QByteArray(platform->data(), static_cast<qsizetype>(platform->size())));
}
