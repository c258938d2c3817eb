#!/usr/bin/env bash
# Builds the benchmarks in a Release tree (build/bench), runs every one of them on Qt's offscreen
# platform and prints one table: each figure, its budget and whether it was met. The raw results
# stay in build/bench/results/*.json. Exits with 1 when a budget is missed.
#
#   scripts/bench.sh [--markdown]   (--markdown prints the table as bench/RESULTS.md has it)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)
benchmarks=(query_benchmark chart_benchmark memolines_benchmark click_benchmark paste_benchmark
            startup_benchmark)

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMONTHCHART_WERROR=ON \
    -DMONTHCHART_BENCHMARKS=ON -DBUILD_TESTING=OFF
cmake --build build/bench -j "$jobs" --target "${benchmarks[@]}"

export QT_QPA_PLATFORM=offscreen
results=build/bench/results
rm -rf "$results"
mkdir -p "$results"
for benchmark in "${benchmarks[@]}"; do
    echo "== $benchmark"
    "build/bench/bench/$benchmark" --benchmark_out="$results/$benchmark.json" \
        --benchmark_out_format=json
done

echo
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "Date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
python3 bench/budgets.py "$results" "$@"
