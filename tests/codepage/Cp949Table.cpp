// Prints what this system's code page 949 conversion makes of every two-byte sequence, of every
// UTF-16 unit, and of random texts and byte strings from a given start, one line each, so that
// two systems' conversions can be compared line by line (compare_cp949.py).
//
//   cp949_table [START [COUNT]]
//
// D LLTT u...     Decode of the two bytes LL TT (lead 0x80-0xFF, any trail): the UTF-16 units
// E UUUU b...     Encode of the one unit UUUU (surrogates too, alone): the bytes
// T n u... / R n b...  random text n, and its encoding
// B n b... / S n u...  random bytes n, and their decoding
#include "Cp949Converter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

void PrintUnits(char tag, unsigned key, const std::u16string& units)
{
    std::printf("%c %04X", tag, key);
    for (char16_t unit : units)
        std::printf(" %04X", static_cast<unsigned>(unit));
    std::printf("\n");
}

void PrintBytes(char tag, unsigned key, const std::string& bytes)
{
    std::printf("%c %04X", tag, key);
    for (char byte : bytes)
        std::printf(" %02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    std::printf("\n");
}

// Only the engine's raw output is used, whose sequence the C++ standard fixes: both systems
// draw the same texts from the same start.
class Draw
{
public:
    explicit Draw(std::uint32_t start) : engine_(start) {}
    unsigned Below(unsigned bound) { return static_cast<unsigned>(engine_() % bound); }
    unsigned Between(unsigned low, unsigned high) { return low + Below(high - low + 1); }

private:
    std::mt19937 engine_;
};

std::u16string RandomText(Draw& draw)
{
    std::u16string text;
    const unsigned length = draw.Below(41);
    while (text.size() < length) {
        const unsigned kind = draw.Below(20);
        if (kind < 8) {
            text.push_back(static_cast<char16_t>(draw.Between(0x20, 0x7E)));
        } else if (kind < 14) {
            text.push_back(static_cast<char16_t>(draw.Between(0xAC00, 0xD7A3))); // Hangul
        } else if (kind < 16) {
            text.push_back(static_cast<char16_t>(draw.Between(0x3000, 0x9FFF))); // CJK, hanja
        } else if (kind < 18) {
            unsigned unit = draw.Below(0xF800);
            text.push_back(static_cast<char16_t>(unit < 0xD800 ? unit : unit + 0x800));
        } else if (kind < 19) {
            text.push_back(static_cast<char16_t>(draw.Between(0xD800, 0xDFFF))); // alone
        } else {
            text.push_back(static_cast<char16_t>(draw.Between(0xD800, 0xDBFF)));
            text.push_back(static_cast<char16_t>(draw.Between(0xDC00, 0xDFFF)));
        }
    }
    return text;
}

std::string RandomBytes(Draw& draw)
{
    std::string bytes;
    const unsigned length = draw.Below(41);
    for (unsigned i = 0; i < length; ++i) {
        const unsigned kind = draw.Below(4);
        const unsigned byte = kind == 0   ? draw.Below(256)
                              : kind == 1 ? draw.Between(0x20, 0x7E)
                                          : draw.Between(0x81, 0xFE); // mostly leads and trails
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    const auto start =
        static_cast<std::uint32_t>(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20261218u);
    const unsigned count =
        argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20000u;
    Cp949Converter converter;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            PrintUnits('D', lead << 8 | trail, converter.Decode(std::string(pair, 2)));
        }
    }
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit)
        PrintBytes('E', unit, converter.Encode(std::u16string(1, static_cast<char16_t>(unit))));
    Draw draw(start);
    for (unsigned n = 0; n < count; ++n) {
        const std::u16string text = RandomText(draw);
        PrintUnits('T', n, text);
        PrintBytes('R', n, converter.Encode(text));
        const std::string bytes = RandomBytes(draw);
        PrintBytes('B', n, bytes);
        PrintUnits('S', n, converter.Decode(bytes));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
