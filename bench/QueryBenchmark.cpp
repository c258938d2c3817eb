// The month chart command alone, over N record lines held in memory, one string each; the same
// lines the memo benchmarks put into the real memo. And the floors, what reading the same lines'
// bytes held one after another costs at least: a tight loop reading both fields in place; one
// pass reading month and value as a record line is read; and the command's own order, every line
// counted in one pass and read for its value in a second, with no call between the command and
// the lines.
#include "BenchRecords.h"
#include "InMemoryQueries.h"

#include <benchmark/benchmark.h>

namespace {

template <typename Query> void Measure(benchmark::State& state, Query query)
{
    std::size_t bars = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bars = query());
    if (bars != bench_records::kBarsOfMonth)
        state.SkipWithError("month 2 should give three bars");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MonthChartCommand(benchmark::State& state)
{
    InMemoryChart chart(static_cast<std::size_t>(state.range(0)));
    Measure(state, [&chart] { return chart.Click(); });
}

void BM_TightFloor(benchmark::State& state)
{
    const PackedLines lines(static_cast<std::size_t>(state.range(0)));
    Measure(state, [&lines] { return lines.TightFloor(); });
}

void BM_Floor(benchmark::State& state)
{
    const PackedLines lines(static_cast<std::size_t>(state.range(0)));
    Measure(state, [&lines] { return lines.Floor(); });
}

void BM_FloorTwoPasses(benchmark::State& state)
{
    const PackedLines lines(static_cast<std::size_t>(state.range(0)));
    Measure(state, [&lines] { return lines.FloorTwoPasses(); });
}

BENCHMARK(BM_TightFloor)->Arg(1'000'000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Arg(100'000)->Arg(1'000'000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorTwoPasses)->Arg(1'000'000)->Repetitions(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MonthChartCommand)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
