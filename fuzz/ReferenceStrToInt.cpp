/*
 * Reads a text as a 32-bit integer in one pass from left to right: leading blanks, one optional
 * sign, an optional hexadecimal prefix, then digits up to the very end. Whatever breaks this form
 * or exceeds the limits gives nullopt.
 */
#include "ReferenceStrToInt.h"

#include <algorithm>
#include <string>

namespace {

bool IsDecimal(char c)
{
    return c >= '0' && c <= '9';
}
bool IsHex(char c)
{
    return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Compares two digit strings without leading zeros as numbers: longer is larger.
bool NotAbove(std::string_view digits, std::string_view limit)
{
    if (digits.size() != limit.size())
        return digits.size() < limit.size();
    // At equal length, text order is numeric order, as '0'-'9' sort before 'A'-'F'; lower-case
    // letters would break this.
    return digits <= limit;
}

} // namespace

std::optional<std::int32_t> ReferenceStrToInt(std::string_view text)
{
    const std::size_t firstNonBlank = text.find_first_not_of(' ');
    if (firstNonBlank == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(firstNonBlank);

    char sign = '+';
    if (rest.front() == '+' || rest.front() == '-') {
        sign = rest.front();
        rest.remove_prefix(1);
    }

    // "0x" must win over the decimal digit 0, so the two-character forms come first.
    bool hex = false;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            hex = true;
            rest.remove_prefix(prefix.size());
            break;
        }
    }

    // A lone sign or prefix fails here, as does a trailing blank: "0x" leaves nothing, "12 "
    // leaves a non-digit.
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), hex ? IsHex : IsDecimal))
        return std::nullopt;

    // For all zeros the search gives npos; min turns that into an empty string, read as 0 below,
    // where substr would otherwise throw.
    std::string digits(rest.substr(std::min(rest.find_first_not_of('0'), rest.size())));
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](char c) { return static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c); });

    const std::string_view limit = hex ? "FFFFFFFF" : sign == '-' ? "2147483648" : "2147483647";
    if (!NotAbove(digits, limit))
        return std::nullopt;

    const long long magnitude = digits.empty() ? 0 : std::stoll(digits, nullptr, hex ? 16 : 10);
    long long value = magnitude;
    // "$FFFFFFFF" is 4294967295 and becomes -1; "-$FFFFFFFF" then gives 1.
    if (hex && value > 0x7FFFFFFFLL)
        value -= 0x100000000LL; // the 32 bits as two's complement
    if (sign == '-')
        value = -value;
    if (value > 0x7FFFFFFFLL)
        value -= 0x100000000LL; // -(-2^31) wraps back to -2^31
    return static_cast<std::int32_t>(value);
}
