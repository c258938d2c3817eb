#include "FontMapping.h"
#include "Utf8Text.h"

#include <QFontDatabase>
#include <algorithm>
#include <array>

namespace {

// The memo's face comes with Windows' Korean fonts, which a Windows of another language may not
// have. Its stand-in keeps the memo's columns: the ones that share its design first, then
// fixed-pitch faces with Hangul, then the fixed-pitch faces every Windows has.
constexpr std::array kMemoStandIns{u"DotumChe",    u"BatangChe",         u"GungsuhChe",
                                   u"D2Coding",    u"NanumGothicCoding", u"Consolas",
                                   u"Courier New", u"Lucida Console"};

bool IsFixedPitchFamily(const QString& family)
{
    // Families whose name begins with '@' are the vertical forms of East Asian faces.
    return !family.startsWith(u'@') && QFontDatabase::isFixedPitch(family);
}

QString MemoStandIn()
{
    const QStringList installed = QFontDatabase::families();
    for (const char16_t* name : kMemoStandIns) {
        const QString family = QString::fromUtf16(name);
        if (QFontDatabase::hasFamily(family) && IsFixedPitchFamily(family))
            return family;
    }
    const auto korean = [](const QString& family) {
        return IsFixedPitchFamily(family) &&
               QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean);
    };
    auto found = std::find_if(installed.begin(), installed.end(), korean);
    if (found == installed.end())
        found = std::find_if(installed.begin(), installed.end(), IsFixedPitchFamily);
    return found == installed.end() ? QString() : *found;
}

} // namespace

// Windows has the faces the program was designed with: each is used as it is named. Where one
// is not installed, Windows' own substitutes and Qt's fallback by the font's style hint (a
// sans serif face) stand in, and Hangul the face lacks is drawn from the system's Korean face;
// for the memo, whose columns must line up, a fixed-pitch face that is installed.
QStringList SubstituteFamilies(std::string_view faceName)
{
    const QString face = FromUtf8(faceName);
    if (faceName != "굴림체" || QFontDatabase::hasFamily(face))
        return {face};
    const QString standIn = MemoStandIn();
    return standIn.isEmpty() ? QStringList{face} : QStringList{standIn};
}
