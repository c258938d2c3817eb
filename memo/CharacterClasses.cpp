/*
 * Each test passes text only if every UTF-16 unit lies in its ranges, so empty text passes them
 * all.
 */
#include "CharacterClasses.h"

#include <algorithm>

namespace {

bool IsHangulSyllable(char16_t u)
{
    // Precomposed syllables only: Hangul spelled in conjoining jamo (U+1100 on) fails both tests
    // that call this.
    return u >= 0xAC00 && u <= 0xD7A3;
}

// CJK punctuation, kana, the unified ideographs and their neighbours up to Yi.
bool IsCjk(char16_t u)
{
    return u >= 0x3000 && u < 0xA000;
}

} // namespace

namespace character_classes {

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool IsPrintableAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

bool IsPlainText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // A surrogate, U+D800 or above, matches no range here, so text with an emoji is not plain.
        return (u >= 0x20 && u < 0x7F) || u == u'\t' || IsCjk(u) || IsHangulSyllable(u);
    });
}

bool OneCharacterPerUnit(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // Combining marks start at U+0300: é as U+00E9 passes, but e followed by U+0301 fails.
        return u < 0x0300 || IsCjk(u) || IsHangulSyllable(u);
    });
}

} // namespace character_classes
