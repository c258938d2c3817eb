#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A second, independent reading of the integer grammar for the fuzzers to check against: it
// first splits the text into its parts, then compares the digit string with the limits as text
// (arbitrary precision without arithmetic), and only then computes the value.
std::optional<std::int32_t> ReferenceStrToInt(std::string_view text);
