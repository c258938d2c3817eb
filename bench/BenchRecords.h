#pragma once

#include <cstddef>
#include <string>

// Record lines for the benchmarks, in the data memo's sample layout. The first three lines are
// records of month 2 with the values 70, 50 and 20, every later one is of a month from 3 to 12,
// so month 2 gives exactly three bars and no box however many lines there are.
namespace bench_records {

// Month asked for by every benchmark click.
inline constexpr const char* kMonth = "2";
inline constexpr int kBarsOfMonth = 3;

// Line `index`, without a line break. `wrapping` appends a comment of words that makes the line
// too wide for one display line of the data memo.
std::string Line(std::size_t index, bool wrapping = false);

// `count` lines, each followed by "\n".
std::string Text(std::size_t count, bool wrapping = false);

} // namespace bench_records
