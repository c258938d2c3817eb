#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs. Safe to run again: it asks apt only for
# what is missing, and apt leaves installed packages alone.
#
#   scripts/install-deps.sh [run|test]
#     run   what building and starting the program needs (the default)
#     test  that, plus what the tests need (GoogleTest, an X server and tools to drive it,
#           clang for the fuzzers, clang-format for the formatting check)
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev            # Qt 6 Widgets, Qt Test and the xcb/offscreen platform plugins
    libxcb1-dev             # the window manager's frames, read and followed on X11
    libgl-dev               # needed by Qt's CMake packages
    libqt6svg6              # Qt's SVG icon engine, which draws the windows' icon
    qt6-translations-l10n   # Qt's own texts (buttons, context menus) in the user's language
    fonts-nanum-coding      # fixed-pitch Korean face for the data memo
    fonts-nanum             # Korean UI face for window texts and boxes
    fonts-liberation2       # Liberation Sans, metric-compatible with Arial, for the chart
    fontconfig
)
test_packages=(
    libgtest-dev libgmock-dev   # GoogleTest for the query core
    libbenchmark-dev            # Google Benchmark for the benchmark target
    clang libclang-rt-14-dev    # libFuzzer and the sanitizer runtimes
    clang-format                # the formatting check of every C++ file
    xvfb xdotool x11-utils openbox imagemagick # end-to-end test under a real X server
    xauth wmctrl python3
    xfwm4 icewm mutter         # the frame tests: the window managers besides openbox
    kwin-x11 kwin-style-breeze # ...and KDE's, with its own frame (without a style it draws none)
    weston qt6-wayland         # the error boxes on native Wayland: a headless compositor, Qt's platform
    python3-xlib            # the end-to-end tests ask the windows for pings and drop selection owners
    desktop-file-utils dpkg-dev # the install and package tests: entry validation, cpack's dependencies
    lintian                     # the package test: Debian's checks of the package
    appstream                   # the install and package tests: appstreamcli validates the metainfo
    dbus-daemon at-spi2-core python3-pyatspi # the screen reader test: a D-Bus session, AT-SPI, a client
)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
