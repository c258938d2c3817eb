#!/usr/bin/env bash
# Builds the benchmarks in a Release tree (build/bench), runs every one of them on Qt's offscreen
# platform and prints one table: each figure, its budget and whether it was met. The raw results
# stay in the tree's results/*.json. Exits with 1 when a budget is missed.
#
#   scripts/bench.sh [--markdown] [--tree DIR]
#     --markdown  prints the table as bench/RESULTS.md has it
#     --tree DIR  builds in DIR instead of build/bench: the other release's root shares the
#                 checkout, e.g. scripts/debian-root.sh scripts/bench.sh --tree build/debian13/bench
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build/bench
table=()
while [ $# -gt 0 ]; do
    case $1 in
    --tree) tree=$2; shift 2 ;;
    *) table+=("$1"); shift ;;
    esac
done
scripts/install-deps.sh test
jobs=$(nproc)
benchmarks=(query_benchmark chart_benchmark memolines_benchmark click_benchmark paste_benchmark
            startup_benchmark)

cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMONTHCHART_WERROR=ON \
    -DMONTHCHART_BENCHMARKS=ON -DBUILD_TESTING=OFF
cmake --build "$tree" -j "$jobs" --target "${benchmarks[@]}"

export QT_QPA_PLATFORM=offscreen
results=$tree/results
rm -rf "$results"
mkdir -p "$results"
for benchmark in "${benchmarks[@]}"; do
    echo "== $benchmark"
    "$tree/bench/$benchmark" --benchmark_out="$results/$benchmark.json" \
        --benchmark_out_format=json
done

echo
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "Date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
python3 bench/budgets.py "$results" "${table[@]}"
