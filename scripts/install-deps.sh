#!/usr/bin/env bash
# Installs the Debian packages the project needs, on Debian 12 or 13. Safe to run again: it asks apt only for
# what is missing, and apt leaves installed packages alone.
#
#   scripts/install-deps.sh [run|test|windows]
#     run      what building and starting the program needs (the default)
#     test     that, plus what the tests need (GoogleTest, an X server and tools to drive it,
#              clang for the fuzzers, clang-format for the formatting check, debootstrap for
#              the other release's root), plus windows where the machine has Qt 6.8 for its
#              host tools (Debian 13; Debian 12 builds for Windows in a Debian 13 root)
#     windows  that, plus what the Windows cross build and its tests under Wine need
#
# Every missing package is looked up first; when one of them cannot be had, the script names it
# and stops before installing anything, so that no half of a set is left installed. "a|b" is a
# part that the two releases package under different names: the first that the archive has;
# "a>=v" is package a at version v or later.
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev            # Qt 6 Widgets, Qt Test and the xcb/offscreen platform plugins
    libxcb1-dev             # the window manager's frames, read and followed on X11
    libgl-dev               # needed by Qt's CMake packages
    qt6-svg-plugins\|libqt6svg6 # Qt's SVG icon engine, which draws the windows' icon
    qt6-translations-l10n   # Qt's own texts (buttons, context menus) in the user's language
    fonts-nanum             # Korean faces: fixed-pitch for the data memo, UI for the windows
    fonts-liberation\>=1:2\|fonts-liberation2 # Liberation Sans 2, like Arial's metrics, for the chart
    fontconfig
)
test_packages=(
    libgtest-dev libgmock-dev   # GoogleTest for the query core
    libbenchmark-dev            # Google Benchmark for the benchmark target
    clang libclang-rt-dev       # libFuzzer and the sanitizer runtimes
    clang-format git            # the formatting check of every C++ file git tracks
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
    debootstrap debian-archive-keyring # a root of the other Debian release, tested there too
    locales                     # ko_KR.UTF-8: the Korean texts' tests, and Wine's code page 949
)
windows_packages=(
    g++-mingw-w64-x86-64-posix  # the compilers for 64-bit Windows, with std::thread (Qt needs it)
    googletest                  # GoogleTest's sources, built for Windows with the tests
    wine wine64                 # runs the Windows tests and the program
    nsis                        # makensis: the installer
    zip                         # the portable zip
    locales                     # ko_KR.UTF-8, under which Wine's code page is 949
    dpkg-dev                    # dpkg-source unpacks Debian's qtbase source
    librsvg2-bin icoutils       # the icon at the sizes of a Windows .ico: rsvg-convert, icotool
)

mode=${1:-run}
packages=("${run_packages[@]}")
case $mode in
run) ;;
test)
    packages+=("${test_packages[@]}")
    # shellcheck source=/dev/null
    if [ "$(. /etc/os-release && echo "${VERSION_CODENAME-}")" != bookworm ]; then
        packages+=("${windows_packages[@]}")
    fi
    ;;
windows) packages+=("${windows_packages[@]}") ;;
*)
    echo "usage: $0 [run|test|windows]" >&2
    exit 2
    ;;
esac

# A part's name may carry a least version: "name>=version".
installed() { # name[>=version]
    local version
    version=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "${1%%>=*}" 2>/dev/null) || return 1
    [ "${version%% *}" = installed ] && at_least "${version#* }" "$1"
}
candidate() { # name[>=version]: the package's name when the archive has it at that version
    local version
    version=$(apt-cache policy "${1%%>=*}" 2>/dev/null | sed -n 's/^ *Candidate: //p')
    [ -n "$version" ] && [ "$version" != "(none)" ] && at_least "$version" "$1" && echo "${1%%>=*}"
}
at_least() { # version name[>=version]
    [[ $2 != *">="* ]] || dpkg --compare-versions "$1" ge "${2#*>=}"
}

missing=()
for part in "${packages[@]}"; do
    IFS='|' read -ra names <<<"$part"
    for name in "${names[@]}"; do
        installed "$name" && continue 2
    done
    missing+=("$part")
done

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    chosen=()
    unavailable=()
    for part in "${missing[@]}"; do
        IFS='|' read -ra names <<<"$part"
        for name in "${names[@]}"; do
            if package=$(candidate "$name"); then
                chosen+=("$package")
                continue 2
            fi
        done
        unavailable+=("$part")
    done
    if [ ${#unavailable[@]} -gt 0 ]; then
        echo "error: no Debian package to install for: ${unavailable[*]}" >&2
        echo "Add a Debian 12 or 13 archive that has them to apt's sources; nothing was installed." >&2
        exit 1
    fi
    # Another apt (unattended upgrades after a boot) may hold dpkg's lock for a while: wait.
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q \
        --no-install-recommends "${chosen[@]}"
fi

# The Korean texts' tests run under ko_KR.UTF-8, and so does Wine, which takes the code page 949
# from the locale; glibc only knows the locales that were generated.
if [ "$mode" != run ] && ! locale -a 2>/dev/null | grep -qix 'ko_KR\.utf-\?8'; then
    echo "Generating the locale ko_KR.UTF-8"
    if ! grep -qx 'ko_KR.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'ko_KR.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen
fi
