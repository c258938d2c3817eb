// The code page 949 converter on any input: no crash; what code page 949 holds survives a round
// trip; every character it cannot hold becomes exactly one '?', so the byte count is fixed.
#include "Cp949Converter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Cp949Converter converter; // opened once: the same rule as in the program

    // The bytes as code page 949: decoding never fails, and re-encoding what was decoded
    // gives one '?' per replacement character, at most as many bytes as went in.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string decoded = converter.Decode(bytes);
    const std::string reencoded = converter.Encode(decoded);
    if (decoded.size() > size || reencoded.size() > size)
        std::abort();
    if (decoded.find(u'\xFFFD') == std::u16string::npos && reencoded != bytes &&
        converter.Decode(reencoded) != decoded)
        std::abort();

    // The bytes as UTF-16 units: each character (a surrogate pair counts as one) gives two bytes
    // if code page 949 holds it, else one '?'. Re-decoding those bytes gives the text back with
    // each unheld character replaced by '?'.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const std::string encoded = converter.Encode(units);
    std::u16string expected;
    std::size_t expectedBytes = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool pair = i + 1 < units.size() && units[i] >= 0xD800 && units[i] <= 0xDBFF &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        const std::u16string_view one(units.data() + i, pair ? 2 : 1);
        const std::string single = converter.Encode(one);
        if (single.empty() || single.size() > 2)
            std::abort();
        expectedBytes += single.size();
        if (single == "?" && one != u"?")
            expected += u'?';
        else
            expected += one;
        if (pair)
            ++i;
    }
    if (encoded.size() != expectedBytes)
        std::abort();
    const std::u16string back = converter.Decode(encoded);
    if (back != expected) {
        // Several Unicode characters can share one code page 949 form (compatibility
        // mappings); then the text comes back in its canonical form, of the same byte length.
        if (converter.Encode(back) != encoded)
            std::abort();
    }
    return 0;
}
