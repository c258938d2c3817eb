#include "Cp949Converter.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// glibc's "CP949" is Microsoft's unified Hangul code (all 11,172 syllables), not IBM's table.
constexpr const char* kCodePage = "CP949";
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

iconv_t Open(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == kInvalid)
        throw std::runtime_error(std::string("cannot open the converter from ") + from + " to " +
                                 to);
    return cd;
}

iconv_t Cd(void* handle)
{
    return static_cast<iconv_t>(handle);
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Number of UTF-16 units of the character starting at `text[0]` (2 only for a valid pair).
std::size_t Utf16CharLength(std::u16string_view text)
{
    return text.size() >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]) ? 2 : 1;
}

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

Cp949Converter::Cp949Converter() : toCp949_(Open(kCodePage, kUtf16))
{
    try {
        fromCp949_ = Open(kUtf16, kCodePage);
    } catch (...) {
        iconv_close(Cd(toCp949_));
        throw;
    }
}

Cp949Converter::~Cp949Converter()
{
    iconv_close(Cd(toCp949_));
    iconv_close(Cd(fromCp949_));
}

std::string Cp949Converter::Encode(std::u16string_view text)
{
    std::string out;
    Encode(text, out);
    return out;
}

void Cp949Converter::Encode(std::u16string_view text, std::string& out)
{
    out.clear();
    // Record lines are mostly ASCII, which code page 949 holds byte for byte: skip iconv for the
    // plain run at the start and go to iconv only from the first wider character on.
    std::size_t ascii = 0;
    while (ascii < text.size() && text[ascii] < 0x80)
        ++ascii;
    out.resize(ascii);
    for (std::size_t i = 0; i < ascii; ++i)
        out[i] = static_cast<char>(text[i]);
    if (ascii == text.size())
        return;

    std::u16string_view rest = text.substr(ascii);
    // A UTF-16 unit never takes more than two bytes of code page 949, so this room suffices;
    // a '?' stands for at least one unit and never uses more.
    out.resize(ascii + 2 * rest.size());
    char* outPtr = out.data() + ascii;
    std::size_t outLeft = 2 * rest.size();

    iconv(Cd(toCp949_), nullptr, nullptr, nullptr, nullptr);
    while (!rest.empty()) {
        char* inPtr = const_cast<char*>(reinterpret_cast<const char*>(rest.data()));
        std::size_t inLeft = rest.size() * sizeof(char16_t);
        const std::size_t done = iconv(Cd(toCp949_), &inPtr, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        rest.remove_prefix(rest.size() - inLeft / sizeof(char16_t));
        if (done != static_cast<std::size_t>(-1) || error == E2BIG || outLeft == 0)
            break; // E2BIG cannot happen with the room above; never write past it
        // Unmappable character, lone surrogate or a pair cut at the end: one '?' for the
        // character keeps every later byte position where a reader expects it.
        *outPtr++ = '?';
        --outLeft;
        rest.remove_prefix(std::min(Utf16CharLength(rest), rest.size()));
        iconv(Cd(toCp949_), nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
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
    // One character at a time, so that a bad byte costs exactly one U+FFFD: glibc's decoder
    // sometimes swallows a whole invalid pair on error, which would lose a byte's place.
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
        if (i + 1 < bytes.size()) {
            char pair[2] = {bytes[i], bytes[i + 1]};
            char* inPtr = pair;
            std::size_t inLeft = sizeof pair;
            char* outPtr = reinterpret_cast<char*>(&unit);
            std::size_t outLeft = sizeof unit;
            iconv(Cd(fromCp949_), nullptr, nullptr, nullptr, nullptr);
            if (iconv(Cd(fromCp949_), &inPtr, &inLeft, &outPtr, &outLeft) == 0 && inLeft == 0 &&
                outLeft == 0) {
                out.push_back(unit);
                i += 2;
                continue;
            }
            unit = u'\xFFFD';
        }
        out.push_back(unit); // a byte that starts no character of the code page
        ++i;
    }
    return out;
}
