#include "FontMapping.h"

#include "Utf8Text.h"

#include <QFontDatabase>
#include <cstdlib>

namespace {

QFont::StyleHint HintFor(std::string_view faceName)
{
    if (faceName == "굴림체")
        return QFont::Monospace;
    return QFont::SansSerif;
}

QFont FontFor(std::string_view faceName)
{
    QFont font;
    font.setFamilies(SubstituteFamilies(faceName));
    font.setStyleHint(HintFor(faceName));
    if (HintFor(faceName) == QFont::Monospace)
        font.setFixedPitch(true);
    return font;
}

} // namespace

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

QFont MapFont(const TFontSettings& settings)
{
    QFont font = FontFor(settings.Name);
    // The sign is dropped because Qt rejects pixel sizes below 1: -13 and 13 both give 13.
    if (settings.Height != 0) // 0 means "the default size"
        font.setPixelSize(std::abs(settings.Height));
    return font;
}
