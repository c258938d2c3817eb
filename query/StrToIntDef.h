#pragma once

#include <cstdint>
#include <string_view>

// The one routine that reads numbers anywhere in the program: the month typed by the user and
// both fields of every record line go through it.
//
// Accepts leading spaces (byte 32 only), at most one sign, then either decimal digits or a
// hexadecimal number introduced by `$`, `x`, `X`, `0x` or `0X`, and nothing after the digits.
// Decimal values must fit the 32-bit signed range; hexadecimal values may have up to 8
// significant digits and are taken as 32-bit two's complement. Anything else gives `def`.
std::int32_t StrToIntDef(std::string_view text, std::int32_t def);
