#include "FontMapping.h"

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

QFont MapFont(const TFontSettings& settings)
{
    QFont font = FontFor(settings.Name);
    if (settings.Height != 0) // 0 means "the default size"
        font.setPixelSize(std::abs(settings.Height));
    return font;
}
