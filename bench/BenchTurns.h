#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Figures that are compared are measured taking turns, so that a machine that speeds up or slows
// down during the run weighs on both sides alike; each is then the median of its turns.
namespace bench_turns {

inline double MillisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 != 0 ? values[half] : (values[half - 1] + values[half]) / 2;
}

} // namespace bench_turns
