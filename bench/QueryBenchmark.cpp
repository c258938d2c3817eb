// The month chart command alone, over N record lines held in memory, one string each; the same
// lines the memo benchmarks put into the real memo. And the floor, the least a click can cost:
// one pass over the same lines' bytes held one after another, month and value read as a record
// line is read; beside it the same bytes read in the command's own order, every line counted in
// one pass and read for its value in a second, with no call between the command and the lines.
#include "BenchRecords.h"
#include "MonthChartCommand.h"
#include "RecordLine.h"

#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> MakeLines(std::size_t count)
{
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(bench_records::Line(i));
    return lines;
}

class InMemoryChart : public TMonthChartCommand
{
public:
    explicit InMemoryChart(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    void Click() { BtnExecClick(this); }
    std::size_t points = 0;

protected:
    std::int32_t LineCount() override { return static_cast<std::int32_t>(lines_.size()); }
    std::string_view LineByIndex(std::int32_t index) override
    {
        return static_cast<std::size_t>(index) < lines_.size() ? std::string_view(lines_[index])
                                                               : std::string_view();
    }
    std::string MonthText() override { return bench_records::kMonth; }
    WindowHandle OwnerWindow() override { return this; }
    void SeriesClear() override { points = 0; }
    std::int32_t SeriesAddPoint(double, std::string_view, TColor) override
    {
        return static_cast<std::int32_t>(points++);
    }
    std::int32_t ErrorBox(WindowHandle, std::string_view, std::string_view, std::uint32_t) override
    {
        return 1;
    }

private:
    std::vector<std::string> lines_;
};

void BM_MonthChartCommand(benchmark::State& state)
{
    InMemoryChart chart(MakeLines(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        chart.Click();
        benchmark::DoNotOptimize(chart.points);
    }
    if (chart.points != bench_records::kBarsOfMonth)
        state.SkipWithError("month 2 should give three bars");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct PackedLines
{
    std::string bytes;
    std::vector<std::size_t> ends;

    explicit PackedLines(std::size_t count)
    {
        ends.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            bytes += bench_records::Line(i);
            ends.push_back(bytes.size());
        }
    }

    template <typename Visit> void ForEach(Visit visit) const
    {
        std::size_t start = 0;
        for (const std::size_t end : ends) {
            visit(std::string_view(bytes.data() + start, end - start));
            start = end;
        }
    }
};

void BM_Floor(benchmark::State& state)
{
    const PackedLines lines(static_cast<std::size_t>(state.range(0)));
    const std::int32_t month = 2;
    std::size_t bars = 0;
    for (auto _ : state) {
        bars = 0;
        std::int64_t sum = 0;
        lines.ForEach([&](std::string_view line) {
            if (!record::IsMonthRecord(line, month))
                return;
            const std::int32_t value = record::MonthValue(line, month);
            if (value > 0) {
                ++bars;
                sum += value;
            }
        });
        benchmark::DoNotOptimize(sum);
    }
    if (bars != bench_records::kBarsOfMonth)
        state.SkipWithError("month 2 should give three bars");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FloorTwoPasses(benchmark::State& state)
{
    const PackedLines lines(static_cast<std::size_t>(state.range(0)));
    const std::int32_t month = 2;
    std::size_t bars = 0;
    for (auto _ : state) {
        std::size_t records = 0;
        lines.ForEach(
            [&](std::string_view line) { records += record::IsMonthRecord(line, month); });
        benchmark::DoNotOptimize(records);
        bars = 0;
        std::int64_t sum = 0;
        lines.ForEach([&](std::string_view line) {
            const std::int32_t value = record::MonthValue(line, month);
            if (value > 0) {
                ++bars;
                sum += value;
            }
        });
        benchmark::DoNotOptimize(sum);
    }
    if (bars != bench_records::kBarsOfMonth)
        state.SkipWithError("month 2 should give three bars");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Floor)->Arg(100'000)->Arg(1'000'000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorTwoPasses)->Arg(1'000'000)->Repetitions(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MonthChartCommand)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
