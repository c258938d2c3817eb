/*
 * Runs the month command over strings held in a vector, counting the points it adds, and scans the
 * same lines packed into one buffer with three plain loops. Both constructors generate the lines
 * up front, so a timed call only reads them. Each scan counts a bar where the month's value is
 * above zero and passes its sum to DoNotOptimize, which keeps the compiler from dropping the
 * reads.
 */
#include "InMemoryQueries.h"

#include "BenchRecords.h"
#include "RecordLine.h"

#include <benchmark/benchmark.h>

InMemoryChart::InMemoryChart(std::size_t lines)
{
    lines_.reserve(lines);
    for (std::size_t i = 0; i < lines; ++i)
        lines_.push_back(bench_records::Line(i));
}

std::size_t InMemoryChart::Click()
{
    // points_ goes back to zero only in SeriesClear, so the result covers this click alone only
    // when the command clears the series before adding points.
    BtnExecClick(this);
    return points_;
}

std::int32_t InMemoryChart::LineCount()
{
    return static_cast<std::int32_t>(lines_.size());
}

std::string_view InMemoryChart::LineByIndex(std::int32_t index)
{
    // A negative index becomes a huge unsigned number, so one comparison rejects both ends.
    return static_cast<std::size_t>(index) < lines_.size() ? std::string_view(lines_[index])
                                                           : std::string_view();
}

std::string InMemoryChart::MonthText()
{
    return bench_records::kMonth;
}

WindowHandle InMemoryChart::OwnerWindow()
{
    return this;
}

void InMemoryChart::SeriesClear()
{
    points_ = 0;
}

std::int32_t InMemoryChart::SeriesAddPoint(double, std::string_view, TColor)
{
    return static_cast<std::int32_t>(points_++);
}

std::int32_t InMemoryChart::ErrorBox(WindowHandle, std::string_view, std::string_view,
                                     std::uint32_t)
{
    return 1;
}

namespace {

constexpr std::int32_t kMonth = 2;

// Two digits read as a number of 0 to 99, anything else as -1.
std::int32_t TwoDigits(const char* at)
{
    // A character below '0' wraps to a large unsigned value, so "07" gives 7 and " 7" gives -1.
    const unsigned tens = static_cast<unsigned char>(at[0]) - unsigned{'0'};
    const unsigned ones = static_cast<unsigned char>(at[1]) - unsigned{'0'};
    return tens < 10 && ones < 10 ? static_cast<std::int32_t>(tens * 10 + ones) : -1;
}

} // namespace

PackedLines::PackedLines(std::size_t lines)
{
    ends_.reserve(lines);
    for (std::size_t i = 0; i < lines; ++i) {
        bytes_ += bench_records::Line(i);
        // Each entry is one past its line's last byte and the next line's start: 16, 32 and so on.
        ends_.push_back(bytes_.size());
    }
}

template <typename Visit> void PackedLines::ForEach(Visit visit) const
{
    std::size_t start = 0;
    for (const std::size_t end : ends_) {
        visit(std::string_view(bytes_.data() + start, end - start));
        start = end;
    }
}

std::size_t PackedLines::TightFloor() const
{
    std::size_t bars = 0;
    std::int64_t sum = 0;
    std::size_t start = 0;
    const char* bytes = bytes_.data();
    for (const std::size_t end : ends_) {
        const char* line = bytes + start;
        // The length is tested first, so a short line's fields are never read.
        if (end - start >= record::kMinLength && TwoDigits(line + record::kMonthOffset) == kMonth) {
            const std::int32_t value = TwoDigits(line + record::kValueOffset);
            if (value > 0) {
                ++bars;
                sum += value;
            }
        }
        start = end;
    }
    benchmark::DoNotOptimize(sum);
    return bars;
}

std::size_t PackedLines::Floor() const
{
    std::size_t bars = 0;
    std::int64_t sum = 0;
    ForEach([&](std::string_view line) {
        if (!record::IsMonthRecord(line, kMonth))
            return;
        const std::int32_t value = record::MonthValue(line, kMonth);
        if (value > 0) {
            ++bars;
            sum += value;
        }
    });
    benchmark::DoNotOptimize(sum);
    return bars;
}

std::size_t PackedLines::FloorTwoPasses() const
{
    std::size_t records = 0;
    ForEach([&](std::string_view line) { records += record::IsMonthRecord(line, kMonth); });
    // Nothing else uses this count; without this call the first pass could be optimised away.
    benchmark::DoNotOptimize(records);
    std::size_t bars = 0;
    std::int64_t sum = 0;
    ForEach([&](std::string_view line) {
        // Unlike Floor, no month test comes first: other months drop out only through MonthValue's
        // result.
        const std::int32_t value = record::MonthValue(line, kMonth);
        if (value > 0) {
            ++bars;
            sum += value;
        }
    });
    benchmark::DoNotOptimize(sum);
    return bars;
}
