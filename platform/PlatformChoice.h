#pragma once

#include <optional>
#include <span>
#include <string_view>

// What decides the window system at start: the settings of the environment (unset is
// nullopt) and the command line.
struct StartEnvironment
{
    std::optional<std::string_view> qpaPlatform;    // QT_QPA_PLATFORM
    std::optional<std::string_view> display;        // DISPLAY: an X server, XWayland included
    std::optional<std::string_view> waylandDisplay; // WAYLAND_DISPLAY
    std::span<const std::string_view> arguments;    // the command line after the program
};

// The Qt platform to start on, or nullopt to leave the choice to Qt. The windows place
// themselves, which only X11 lets a program do: with an X display at hand the program starts
// there, falling back to Wayland inside a Wayland session should the X server refuse it. A
// platform the user chose (QT_QPA_PLATFORM, or Qt's -platform option) is always kept.
std::optional<std::string_view> ChoosePlatform(const StartEnvironment& environment);

// On Windows: the Windows platform with GDI's font engine and font database, or nullopt where
// the user chose a platform. GDI matches a face as Windows' own controls do: it follows the
// system's font substitutes and finds a fixed-pitch face for a fixed-pitch request, where Qt's
// default DirectWrite database (Qt 6.8 on) does neither.
std::optional<std::string_view> ChooseWindowsPlatform(const StartEnvironment& environment);
