#include "Cp949Converter.h"
#include "Utf16Units.h"

#include <windows.h>

// Code page 949 through Windows' own conversion, the one Korean Windows programs use.

namespace {

constexpr UINT kCodePage = 949;

// One character (one unit, no surrogate) to code page 949, or nothing when the code page does
// not hold it. No best fit: a character without its own code must not turn into a look-alike
// (Windows would write 'a' for 'à'), as that would read as a different record.
bool EncodeUnit(char16_t unit, std::string& out)
{
    const wchar_t wide = static_cast<wchar_t>(unit);
    char bytes[2];
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                            sizeof bytes, nullptr, &usedDefault);
    if (written <= 0 || usedDefault)
        return false;
    out.append(bytes, static_cast<std::size_t>(written));
    return true;
}

} // namespace

Cp949Converter::Cp949Converter() = default;

Cp949Converter::~Cp949Converter() = default;

void Cp949Converter::EncodeRest(std::u16string_view rest, std::string& out)
{
    out.reserve(out.size() + 2 * rest.size());
    while (!rest.empty()) {
        const std::size_t length = utf16::CharLength(rest);
        // Code page 949 holds nothing beyond the first plane, and a lone surrogate is no
        // character: one '?' for either keeps every later byte position where a reader expects
        // it, as for any other character the code page lacks.
        if (length != 1 || utf16::IsSurrogate(rest[0]) || !EncodeUnit(rest[0], out))
            out.push_back('?');
        rest.remove_prefix(length);
    }
}

bool Cp949Converter::DecodePair(char lead, char trail, char16_t& unit)
{
    const char pair[2] = {lead, trail};
    wchar_t wide[2];
    // MB_ERR_INVALID_CHARS: a pair that is no character fails instead of becoming a default.
    const int count =
        MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, pair, sizeof pair, wide, 2);
    if (count != 1)
        return false;
    unit = static_cast<char16_t>(wide[0]);
    return true;
}
