#!/usr/bin/env bash
# A long run of reproducible random real X input against the built program, under an X server and
# window manager of its own (tests/e2e/random_input_test.py): 20,000 events from a fresh start by
# default. The start is printed first; give it back with --start to replay a failed run.
#
#   scripts/random-x-input.sh [--start N] [--events N] [--failure-screenshot PNG]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DMONTHCHART_WERROR=ON
cmake --build build/test -j "$(nproc)" --target monthchart
exec /usr/bin/python3 tests/e2e/random_input_test.py "$@" build/test/app/monthchart
