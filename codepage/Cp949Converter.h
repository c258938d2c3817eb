#pragma once

#include <string>
#include <string_view>

// Unicode text to and from code page 949 (Microsoft's Korean code page, a superset of
// EUC-KR). Record positions are counted in these bytes, so the encoder keeps positions stable:
// every character that code page 949 cannot hold, and every malformed code unit, becomes exactly
// one '?' byte and the rest of the text is still converted.
//
// The conversion of each character is the system's own: glibc's iconv on Linux, Windows' code
// page 949 (the one Korean Windows programs read and write) on Windows; either way one
// converter holds what it needs open for its whole life, because it runs for every line of every
// query. It is not thread-safe; give each user its own.
class Cp949Converter
{
public:
    Cp949Converter();
    ~Cp949Converter();
    Cp949Converter(const Cp949Converter&) = delete;
    Cp949Converter& operator=(const Cp949Converter&) = delete;

    // UTF-16 to code page 949. The overload with `out` reuses its capacity.
    std::string Encode(std::u16string_view text);
    void Encode(std::u16string_view text, std::string& out);
    // UTF-8 to code page 949 (same substitution rules; a malformed byte becomes one '?').
    std::string EncodeUtf8(std::string_view text);

    // Code page 949 to UTF-16. A byte sequence that is not valid code page 949 decodes to one
    // U+FFFD per offending byte and decoding carries on after it.
    std::u16string Decode(std::string_view bytes);

private:
    // The system's part: appends `rest` (which starts with a character past ASCII) to `out`,
    // and decodes one two-byte character, false when the pair is not one.
    void EncodeRest(std::u16string_view rest, std::string& out);
    bool DecodePair(char lead, char trail, char16_t& unit);

    void* toCp949_ = nullptr;   // iconv: the descriptor from UTF-16 (native byte order)
    void* fromCp949_ = nullptr; // iconv: the descriptor to UTF-16 (native byte order)
};
