#include "Cp949Converter.h"
#include "Utf16Units.h"

#include <bit>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

// Code page 949 through glibc's iconv.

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

void Cp949Converter::EncodeRest(std::u16string_view rest, std::string& out)
{
    const std::size_t start = out.size();
    // A UTF-16 unit never takes more than two bytes of code page 949, so this room suffices;
    // a '?' stands for at least one unit and never uses more.
    out.resize(start + 2 * rest.size());
    char* outPtr = out.data() + start;
    std::size_t outLeft = 2 * rest.size();

    while (!rest.empty()) {
        // Code page 949 holds nothing beyond the first plane, and a lone surrogate is no
        // character: one '?' for either, without asking iconv, which drops some of them (the
        // tag characters U+E0000-U+E007F) without a trace.
        if (utf16::IsSurrogate(rest[0])) {
            *outPtr++ = '?';
            --outLeft;
            rest.remove_prefix(utf16::CharLength(rest));
            continue;
        }
        std::size_t run = 0;
        while (run < rest.size() && !utf16::IsSurrogate(rest[run]))
            ++run;
        std::u16string_view plain = rest.substr(0, run);
        rest.remove_prefix(run);
        iconv(Cd(toCp949_), nullptr, nullptr, nullptr, nullptr);
        while (!plain.empty()) {
            char* inPtr = const_cast<char*>(reinterpret_cast<const char*>(plain.data()));
            std::size_t inLeft = plain.size() * sizeof(char16_t);
            const std::size_t done = iconv(Cd(toCp949_), &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            plain.remove_prefix(plain.size() - inLeft / sizeof(char16_t));
            if (done != static_cast<std::size_t>(-1) || error == E2BIG || outLeft == 0)
                break; // E2BIG cannot happen with the room above; never write past it
            // A character the code page lacks: one '?' for it keeps every later byte position
            // where a reader expects it.
            *outPtr++ = '?';
            --outLeft;
            plain.remove_prefix(1);
            iconv(Cd(toCp949_), nullptr, nullptr, nullptr, nullptr);
        }
    }
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
}

bool Cp949Converter::DecodePair(char lead, char trail, char16_t& unit)
{
    // glibc's decoder sometimes swallows a whole invalid pair on error: one pair at a time, and
    // only a pair that makes exactly one unit counts.
    char pair[2] = {lead, trail};
    char* inPtr = pair;
    std::size_t inLeft = sizeof pair;
    char* outPtr = reinterpret_cast<char*>(&unit);
    std::size_t outLeft = sizeof unit;
    iconv(Cd(fromCp949_), nullptr, nullptr, nullptr, nullptr);
    return iconv(Cd(fromCp949_), &inPtr, &inLeft, &outPtr, &outLeft) == 0 && inLeft == 0 &&
           outLeft == 0;
}
