#include "FontMapping.h"
#include "Utf8Text.h"

#include <QFontDatabase>

// The Windows faces the program was designed with are not on Linux: each maps to installed faces
// with the same role.

QStringList SubstituteFamilies(std::string_view faceName)
{
    // The memo's Korean fixed-pitch face: the coding faces draw a Hangul syllable exactly twice
    // as wide as a Latin letter, so a display line's width follows its code page bytes.
    if (faceName == "굴림체")
        return {QStringLiteral("NanumGothicCoding"), QStringLiteral("D2Coding")};
    // The dialog face stands for "the system's UI face"; NanumGothic supplies the Hangul glyphs
    // when the system face has none.
    if (faceName == "MS Shell Dlg 2") {
        const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        return {system, QStringLiteral("NanumGothic")};
    }
    if (faceName == "Arial")
        return {QStringLiteral("Liberation Sans")};
    return {FromUtf8(faceName)};
}
