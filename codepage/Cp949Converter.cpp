#include "Cp949Converter.h"

#include <cstddef>

// What every platform shares: the plain ASCII run, UTF-8 input and the decoder's steps. The
// conversion of one character to and from the code page is the system's (EncodeRest,
// DecodePair), in one file per platform.

namespace {

// One character read from the start of a UTF-8 text: its code point and the bytes it takes.
// A malformed, overlong or out-of-range sequence takes 0 bytes.
struct Utf8Char
{
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Utf8Char ReadUtf8(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0)
        return {};
    char32_t cp = length == 1   ? lead
                  : length == 2 ? lead & 0x1Fu
                  : length == 3 ? lead & 0x0Fu
                                : lead & 0x07u;
    for (std::size_t k = 1; k < length; ++k) {
        const auto trail = k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
        if ((trail & 0xC0u) != 0x80u)
            return {};
        cp = (cp << 6) | (trail & 0x3Fu);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    const bool outOfRange = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    if (overlong || (length > 1 && outOfRange))
        return {};
    return {cp, length};
}

} // namespace

std::string Cp949Converter::Encode(std::u16string_view text)
{
    std::string out;
    Encode(text, out);
    return out;
}

void Cp949Converter::Encode(std::u16string_view text, std::string& out)
{
    out.clear();
    // Record lines are mostly ASCII, which code page 949 holds byte for byte: the plain run at
    // the start is copied, and the system converts only from the first wider character on.
    std::size_t ascii = 0;
    while (ascii < text.size() && text[ascii] < 0x80)
        ++ascii;
    out.resize(ascii);
    for (std::size_t i = 0; i < ascii; ++i)
        out[i] = static_cast<char>(text[i]);
    if (ascii < text.size())
        EncodeRest(text.substr(ascii), out);
}

std::string Cp949Converter::EncodeUtf8(std::string_view text)
{
    // Decode UTF-8 by hand into UTF-16 so that every malformed byte maps to exactly one '?'.
    std::u16string units;
    units.reserve(text.size());
    while (!text.empty()) {
        const Utf8Char c = ReadUtf8(text);
        if (c.length == 0) {
            units.push_back(u'?');
            text.remove_prefix(1);
            continue;
        }
        if (c.codePoint >= 0x10000) {
            const char32_t offset = c.codePoint - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c.codePoint));
        }
        text.remove_prefix(c.length);
    }
    return Encode(units);
}

std::u16string Cp949Converter::Decode(std::string_view bytes)
{
    // One character at a time, so that a bad byte costs exactly one U+FFFD and nothing after it
    // loses its place.
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        char16_t unit = u'\xFFFD';
        if (i + 1 < bytes.size() && DecodePair(bytes[i], bytes[i + 1], unit)) {
            out.push_back(unit);
            i += 2;
            continue;
        }
        out.push_back(u'\xFFFD'); // a byte that starts no character of the code page
        ++i;
    }
    return out;
}
