#!/usr/bin/env bash
# The Windows program's start-up under Wine against a bare two-window Qt program built the same
# way (bench/wine_startup.py), cold and warm. Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
# The Windows build is made, and runs under Wine, on Debian 13 (see build-windows.sh).
. /etc/os-release
if [ "${VERSION_CODENAME-}" = bookworm ]; then
    exec scripts/debian-root.sh "$0" "$@"
fi
scripts/build-windows.sh
tree=build/windows/tree
cmake "$tree" -DMONTHCHART_BENCHMARKS=ON >/dev/null
cmake --build "$tree" --target bare_two_windows
# Both programs from one folder, the shipped one, so that they load the same DLLs and plugins.
folder=build/windows/bench-folder
rm -rf "$folder"
cp -r build/windows/stage/monthchart-*-win64 "$folder"
cp "$tree/bench/bare_two_windows.exe" "$folder/"
MONTHCHART_WINEPATH= /usr/bin/python3 bench/wine_startup.py "$tree/wine-run" \
    "$PWD/$folder/monthchart.exe" "$PWD/$folder/bare_two_windows.exe" "$@" # [--runs N] [--display :N]
