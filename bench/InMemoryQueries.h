#pragma once

#include "MonthChartCommand.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The month command and the floor over the benchmark's record lines held in memory, without a
// window: the yardsticks a click in the real windows is measured against.

// The month command over lines held as one string each.
class InMemoryChart final : public TMonthChartCommand
{
public:
    explicit InMemoryChart(std::size_t lines);
    // One click for the benchmark's month; gives the number of bars.
    std::size_t Click();

protected:
    std::int32_t LineCount() override;
    std::string_view LineByIndex(std::int32_t index) override;
    std::string MonthText() override;
    WindowHandle OwnerWindow() override;
    void SeriesClear() override;
    std::int32_t SeriesAddPoint(double value, std::string_view label, TColor colour) override;
    std::int32_t ErrorBox(WindowHandle owner, std::string_view text, std::string_view caption,
                          std::uint32_t style) override;

private:
    std::vector<std::string> lines_;
    std::size_t points_ = 0;
};

// The same lines' bytes one after another: the least a click can cost.
class PackedLines
{
public:
    explicit PackedLines(std::size_t lines);
    // The least reading these bytes can cost: one tight loop, each line's two fields read in
    // place with no call, right for lines as well-formed as the benchmark's. Gives the bars.
    std::size_t TightFloor() const;
    // One pass: each line's month read, and for the month's records the value, as a record line
    // is read. Gives the bars.
    std::size_t Floor() const;
    // The command's own order: every line counted in one pass, every line's value read in a
    // second, with no call between the reading and the lines. Gives the bars.
    std::size_t FloorTwoPasses() const;

private:
    template <typename Visit> void ForEach(Visit visit) const;

    std::string bytes_;
    std::vector<std::size_t> ends_;
};
