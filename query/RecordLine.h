#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A record line is one display line of the data memo, as code page 949 bytes. Positions are
// bytes counted from 1: the month field is bytes 10-11 and the value field bytes 13-14, and a
// line is read at all only when it is at least 15 bytes long. Nothing else in a line matters.
namespace record {

inline constexpr std::size_t kMinLength = 15;
inline constexpr std::size_t kMonthOffset = 9;  // 0-based offset of byte 10
inline constexpr std::size_t kValueOffset = 12; // 0-based offset of byte 13
inline constexpr std::size_t kFieldLength = 2;

// True when the line is long enough and its month field reads as `month` (0 or more).
bool IsMonthRecord(std::string_view line, std::int32_t month);

// The line's value for `month`: the value field when the line is a record of that month and
// both fields read as numbers of 0 or more, else 0. Always 0 to 99.
std::int32_t MonthValue(std::string_view line, std::int32_t month);

} // namespace record
