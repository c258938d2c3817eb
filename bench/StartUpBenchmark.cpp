// Start-up of the program, from process start to both windows shown and the event loop idle and
// on to the process's end, against a minimal Qt Widgets program that shows two empty windows;
// also against plain Qt controls showing the program's texts. All are run by this executable as
// child processes, in turn and many times, on the offscreen platform; the figures are medians
// over the runs, with the peak resident memory of each.
#include "ChildProcess.h"
#include "StartUpChild.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kChildOption = "--startup-child=";
constexpr std::string_view kReadyFdOption = "--ready-fd=";
constexpr int kWarmUpRuns = 3; // font caches and the page cache fill on the first runs
constexpr int kMeasuredRuns = 31;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series
{
    std::vector<double> readyMs, exitMs, peakRssMB;

    void Add(const ChildFigures& figures)
    {
        readyMs.push_back(figures.readyMs);
        exitMs.push_back(figures.exitMs);
        peakRssMB.push_back(static_cast<double>(figures.peakRssKiB) * 1024.0 / 1e6);
    }
};

void StartUp(benchmark::State& state)
{
    const std::vector<std::string> program{std::string(kChildOption) + "program"};
    const std::vector<std::string> minimal{std::string(kChildOption) + "minimal"};
    const std::vector<std::string> texts{std::string(kChildOption) + "texts"};
    for (auto _ : state) {
        for (int i = 0; i < kWarmUpRuns; ++i) {
            RunSelf(program);
            RunSelf(minimal);
            RunSelf(texts);
        }
        Series ours;
        Series least;
        Series plain;
        for (int i = 0; i < kMeasuredRuns; ++i) {
            // The two compared take turns at going first, so that any drift falls on both.
            const bool programFirst = i % 2 == 0;
            const ChildFigures first = RunSelf(programFirst ? program : minimal);
            const ChildFigures second = RunSelf(programFirst ? minimal : program);
            const ChildFigures& p = programFirst ? first : second;
            const ChildFigures& m = programFirst ? second : first;
            const ChildFigures t = RunSelf(texts);
            if (!p.ok || !m.ok || !t.ok) {
                state.SkipWithError("a start-up child failed");
                return;
            }
            ours.Add(p);
            least.Add(m);
            plain.Add(t);
        }
        const double programMs = Median(ours.exitMs);
        const double minimalMs = Median(least.exitMs);
        state.SetIterationTime(programMs / 1000.0);
        state.counters["minimal_ms"] = minimalMs;
        state.counters["ratio"] = programMs / minimalMs;
        state.counters["ready_ms"] = Median(ours.readyMs);
        state.counters["minimal_ready_ms"] = Median(least.readyMs);
        state.counters["ready_ratio"] = Median(ours.readyMs) / Median(least.readyMs);
        state.counters["texts_ms"] = Median(plain.exitMs);
        state.counters["texts_ready_ms"] = Median(plain.readyMs);
        state.counters["texts_rss_MB"] = Median(plain.peakRssMB);
        state.counters["rss_MB"] = Median(ours.peakRssMB);
        state.counters["minimal_rss_MB"] = Median(least.peakRssMB);
        state.counters["rss_extra_MB"] = Median(ours.peakRssMB) - Median(least.peakRssMB);
    }
}

BENCHMARK(StartUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The child's mode and ready descriptor, when this process is a start-up child.
bool ChildOptions(int argc, char** argv, std::string_view& mode, int& readyFd)
{
    bool child = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.starts_with(kChildOption)) {
            mode = arg.substr(kChildOption.size());
            child = true;
        } else if (arg.starts_with(kReadyFdOption)) {
            readyFd = std::atoi(argv[i] + kReadyFdOption.size());
        }
    }
    return child;
}

} // namespace

int main(int argc, char** argv)
{
    std::string_view mode;
    int readyFd = -1;
    if (ChildOptions(argc, argv, mode, readyFd)) {
        // Qt gets only the program name: the options are ours.
        int childArgc = 1;
        if (mode == "program")
            return startup_child::RunProgram(childArgc, argv, readyFd);
        if (mode == "minimal")
            return startup_child::RunMinimal(childArgc, argv, readyFd);
        if (mode == "texts")
            return startup_child::RunPlainTexts(childArgc, argv, readyFd);
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
