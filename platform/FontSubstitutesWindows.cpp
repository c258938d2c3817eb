#include "FontMapping.h"
#include "Utf8Text.h"

// Windows has the faces the program was designed with: each is used as it is named. Where one
// is not installed, Windows' own substitutes and Qt's fallback by the font's style hint (a fixed
// pitch face for the memo, a sans serif one elsewhere) stand in, and Hangul the face lacks is
// drawn from the system's Korean face.
QStringList SubstituteFamilies(std::string_view faceName)
{
    return {FromUtf8(faceName)};
}
