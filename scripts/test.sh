#!/usr/bin/env bash
# Builds everything and runs every test through CTest, four times over:
#   build/test      g++, warnings as errors: the whole suite, the end-to-end test included
#   build/sanitize  g++ with AddressSanitizer and UndefinedBehaviorSanitizer: the whole suite
#   build/fuzz      clang: the query core's tests again and a bounded libFuzzer run per entry
#   build/windows   mingw-w64 for Windows (scripts/build-windows.sh), run under Wine: the core's
#                   and the converter's tests, the widget tests, the program from its zip and
#                   the installer
#
# A tree that fails to build or to pass does not stop the others: each goes on to the end, and the
# command then names every step that failed and exits with 1.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

failed=()
timings=()
# Runs one step of a tree; a step after a failed one in the same tree is left out, and said so.
# Each step's time is told at the end, so that a slow machine's log shows where the time went.
step() { # tree command...
    local tree=$1 started=$SECONDS
    shift
    if [[ " ${broken_trees[*]-} " == *" $tree "* ]]; then
        failed+=("$tree: $* (not run: an earlier step of the tree failed)")
        return
    fi
    if ! "$@"; then
        failed+=("$tree: $*")
        broken_trees+=("$tree")
    fi
    timings+=("$(printf '%5d s  %s: %s' $((SECONDS - started)) "$tree" "${*:1:3}")")
}
broken_trees=()
jobs=$(nproc)
fuzz_seconds=${MONTHCHART_FUZZ_SECONDS:-20}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}

# Line tables are all a failing test's backtrace needs, and far cheaper to build than full
# debug information.
debug_lines=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

step test cmake -S . -B build/test -G Ninja -DMONTHCHART_WERROR=ON "${debug_lines[@]}"
step test cmake --build build/test -j "$jobs"
step test ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

step sanitize cmake -S . -B build/sanitize -G Ninja -DMONTHCHART_WERROR=ON \
    -DMONTHCHART_SANITIZE=ON "${debug_lines[@]}"
step sanitize cmake --build build/sanitize -j "$jobs"
# Qt 6.8 asks the desktop portal for its version as it starts and leaves the pending call behind
# when the program ends first, which LeakSanitizer reports; the program uses no portal.
step sanitize env QT_NO_XDG_DESKTOP_PORTAL=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 300

step fuzz env CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DMONTHCHART_WERROR=ON \
    -DMONTHCHART_GUI=OFF -DMONTHCHART_FUZZ=ON -DMONTHCHART_FUZZ_SECONDS="$fuzz_seconds"
step fuzz cmake --build build/fuzz -j "$jobs"
step fuzz ctest --test-dir build/fuzz --output-on-failure -j "$jobs" --timeout 600

# Wine draws every window, even the offscreen tests' hidden ones, on an X display: one X server
# for the whole run (the end-to-end tests start their own).
step windows scripts/build-windows.sh
step windows /usr/bin/python3 tests/e2e/run_in_x.py \
    ctest --test-dir build/windows/tree --output-on-failure -j "$jobs" --timeout 300

echo "test command: the steps' times, $SECONDS s in all"
printf '  %s\n' "${timings[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${#failed[@]} step(s) of the test command:" >&2
    printf '  %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "test command: every tree built and passed"
