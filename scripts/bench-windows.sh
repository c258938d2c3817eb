#!/usr/bin/env bash
# The Windows program's start-up under Wine against a bare two-window Qt program built the same
# way (bench/wine_startup.py). Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
tree=build/windows/tree
cmake "$tree" -DMONTHCHART_BENCHMARKS=ON >/dev/null
cmake --build "$tree" --target bare_two_windows
/usr/bin/python3 bench/wine_startup.py "$tree/wine-run" "$PWD/build/windows/stage/monthchart-"*"-win64/monthchart.exe" \
    "$tree/bench/bare_two_windows.exe" "$@"
