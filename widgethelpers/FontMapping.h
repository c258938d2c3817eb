#pragma once

#include <QFont>
#include <QStringList>
#include <string_view>

// A window's or control's stored font: the face name (UTF-8) and the height in the Windows
// convention, where a negative height is the character height in pixels without internal leading.
struct TFontSettings
{
    std::string_view Name;
    int Height;
};

// The faces for a stored face name, in order of preference. The faces the program was designed
// with are Windows faces: Windows uses them as they are; Linux, which does not have them, maps
// each to installed faces with the same role. An unknown face maps to itself.
QStringList SubstituteFamilies(std::string_view faceName);

// The font for stored settings: the substitute faces at a pixel size equal to the character
// height. A positive height (cell height) is taken as the character height too: close enough
// for the faces we map to, and no stored setting uses one.
QFont MapFont(const TFontSettings& settings);
