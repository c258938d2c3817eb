#pragma once

#include <cstddef>
#include <string_view>

// UTF-16 code units as the converters step through them, one character at a time.
namespace utf16 {

inline bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

inline bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

inline bool IsSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Number of units of the character starting at `text[0]` (2 only for a valid pair).
inline std::size_t CharLength(std::u16string_view text)
{
    return text.size() >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]) ? 2 : 1;
}

} // namespace utf16
