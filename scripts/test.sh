#!/usr/bin/env bash
# Builds everything and runs every test through CTest, on both Debian releases the project
# supports: the machine's own, and the other one in a root made with debootstrap
# (scripts/debian-root.sh, under build/debian<N>):
#   build/test      g++, warnings as errors: the whole suite, the end-to-end tests included
#   build/sanitize  g++ with AddressSanitizer and UndefinedBehaviorSanitizer: the whole suite
#   build/fuzz      clang: the query core's tests again and a bounded libFuzzer run per entry
#   build/debian<N>/test, build/debian<N>/sanitize
#                   the first two again on the other release, with its Qt, compilers and
#                   desktop components
#   build/windows   mingw-w64 for Windows on Qt 6.8 (scripts/build-windows.sh; on Debian 12 in
#                   the Debian 13 root), run under Wine: the core's and the converter's tests,
#                   the widget tests, the program from its zip and the installer
# and on each release the Debian package, installed with apt-get and started, then removed.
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
    local shown=("$@")
    [ "${shown[0]}" != "${in_other[0]}" ] || shown=("${shown[@]:1}") # the tree names the root
    timings+=("$(printf '%5d s  %s: %s' $((SECONDS - started)) "$tree" "${shown[*]:0:3}")")
}
broken_trees=()
jobs=$(nproc)
fuzz_seconds=${MONTHCHART_FUZZ_SECONDS:-20}
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}

# The other release's root is made (debootstrap and its packages: mostly downloading) while this
# machine's trees build; the first step there waits for it.
other=build/debian$(scripts/debian-root.sh --release)
in_other=(scripts/debian-root.sh)
mkdir -p "$other"
scripts/debian-root.sh true >"$other/prepare.log" 2>&1 &
prepare=$!
# Windows' Qt 6.8 is built with Qt 6.8's own tools: where the machine has an older Qt, the
# Windows build and its tests run in the Debian 13 root.
in_windows=()
if [ "$(scripts/debian-root.sh --release)" = 13 ]; then
    in_windows=("${in_other[@]}")
fi

# The Windows build and its tests run beside the Linux trees, whose end-to-end tests leave much
# of the machine idle while they wait for the program; its log is shown at the end. Wine draws
# every window, even the offscreen tests' hidden ones, on an X display: one X server for the
# whole tree (the end-to-end tests start their own).
windows_log=build/windows-lane.log
windows_lane() {
    failed=() timings=() broken_trees=()
    step windows scripts/build-windows.sh
    step windows "${in_windows[@]}" /usr/bin/python3 tests/e2e/run_in_x.py \
        ctest --test-dir build/windows/tree --output-on-failure -j "$jobs" --timeout 300
    printf '%s\n' "${failed[@]}" >"$windows_log.failed"
    printf '%s\n' "${timings[@]}" >"$windows_log.timings"
}
rm -f "$windows_log".*
windows_lane >"$windows_log" 2>&1 &
windows=$!
windows_joined() {
    wait "$windows" || true
    echo "=== the Windows build and its tests ($windows_log)"
    cat "$windows_log"
    [ -f "$windows_log.timings" ] || {
        failed+=("windows: the steps ended before they could tell their outcome")
        return
    }
    local line
    while IFS= read -r line; do [ -z "$line" ] || timings+=("$line"); done <"$windows_log.timings"
    while IFS= read -r line; do [ -z "$line" ] || failed+=("$line"); done <"$windows_log.failed"
}

# Line tables are all a failing test's backtrace needs, and far cheaper to build than full
# debug information.
debug_lines=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

gxx_trees() { # label run-in... -- build-prefix
    local label=$1
    shift
    local run=()
    while [ "$1" != -- ]; do
        run+=("$1")
        shift
    done
    local prefix=$2
    # The benchmarks are built here too, never run, so that a change cannot leave them broken
    # (scripts/bench.sh runs them in a Release tree of their own).
    step "$label"test "${run[@]}" cmake -S . -B "$prefix/test" -G Ninja -DMONTHCHART_WERROR=ON \
        -DMONTHCHART_BENCHMARKS=ON "${debug_lines[@]}"
    step "$label"test "${run[@]}" cmake --build "$prefix/test" -j "$jobs"
    step "$label"test "${run[@]}" ctest --test-dir "$prefix/test" --output-on-failure -j "$jobs" \
        --timeout 300
    # The package as a user installs it, on the release it was built for.
    step "$label"test "${sudo[@]}" "${run[@]}" /usr/bin/python3 \
        tests/desktop/installed_tree_test.py apt-install cpack "$prefix/test" tests/e2e/e2e_test.py

    # On fewer than four processors the other release's sanitizer tree is left out, unless
    # MONTHCHART_OTHER_SANITIZE=1: with it the run takes over an hour on two.
    if [ -n "$label" ] && [ "$jobs" -lt 4 ] && [ "${MONTHCHART_OTHER_SANITIZE-}" != 1 ]; then
        timings+=("$(printf '%5d s  %s' 0 "${label}sanitize: left out on $jobs processors")")
        return
    fi
    step "$label"sanitize "${run[@]}" cmake -S . -B "$prefix/sanitize" -G Ninja \
        -DMONTHCHART_WERROR=ON -DMONTHCHART_SANITIZE=ON "${debug_lines[@]}"
    step "$label"sanitize "${run[@]}" cmake --build "$prefix/sanitize" -j "$jobs"
    # Qt 6.8 asks the desktop portal for its version as it starts and leaves the pending call
    # behind when the program ends first, which LeakSanitizer reports; the program uses no portal.
    step "$label"sanitize "${run[@]}" env QT_NO_XDG_DESKTOP_PORTAL=1 \
        ctest --test-dir "$prefix/sanitize" --output-on-failure -j "$jobs" --timeout 300
}

gxx_trees "" -- build

step fuzz env CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DMONTHCHART_WERROR=ON \
    -DMONTHCHART_GUI=OFF -DMONTHCHART_FUZZ=ON -DMONTHCHART_FUZZ_SECONDS="$fuzz_seconds"
step fuzz cmake --build build/fuzz -j "$jobs"
step fuzz ctest --test-dir build/fuzz --output-on-failure -j "$jobs" --timeout 600

prepared() {
    wait "$prepare" && return
    tail -n 40 "$other/prepare.log" >&2
    broken_trees+=("${other#build/}-test" "${other#build/}-sanitize")
    return 1
}
step "${other#build/}" prepared
gxx_trees "${other#build/}-" "${in_other[@]}" -- "$other"

windows_joined

echo "test command: the steps' times, $SECONDS s in all"
printf '  %s\n' "${timings[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${#failed[@]} step(s) of the test command:" >&2
    printf '  %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "test command: every tree built and passed"
