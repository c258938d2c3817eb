#include "StrToIntDef.h"

#include <cstddef>

namespace {

// Digit value of an ASCII byte in base 16, or -1. Bytes of 0x80 and above (the lead and trail
// bytes of double-byte characters) are never digits.
int HexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::int32_t StrToIntDef(std::string_view text, std::int32_t def)
{
    // Record fields are two bytes and nearly always two decimal digits; the queries read two
    // fields of every line, so that case skips the general grammar.
    if (text.size() == 2) {
        const unsigned tens = static_cast<unsigned char>(text[0]) - unsigned{'0'};
        const unsigned ones = static_cast<unsigned char>(text[1]) - unsigned{'0'};
        if (tens < 10 && ones < 10)
            return static_cast<std::int32_t>(tens * 10 + ones);
    }

    std::size_t pos = 0;
    const std::size_t end = text.size();

    while (pos < end && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < end && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }

    bool hex = false;
    if (pos < end && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        pos += 1;
    } else if (pos + 1 < end && text[pos] == '0' &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }

    if (pos == end)
        return def; // no digit at all (also the empty text)

    // Accumulate in 64 bits unsigned and stop as soon as the magnitude passes what the base
    // allows, so no overflow can happen however many digits follow.
    const unsigned base = hex ? 16 : 10;
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    std::uint64_t magnitude = 0;
    for (; pos < end; ++pos) {
        const int digit = HexDigit(static_cast<unsigned char>(text[pos]));
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return def;
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        if (magnitude > limit)
            return def;
    }

    // Both bases end as a 32-bit pattern: hexadecimal values are two's complement, and the
    // minus sign negates modulo 2^32. Unsigned arithmetic keeps this free of signed overflow.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}
