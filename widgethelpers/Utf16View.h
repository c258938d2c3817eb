#pragma once

#include <QStringView>
#include <string_view>

// Qt's UTF-16 text as the standard view the code page converter takes; no copy.
inline std::u16string_view Utf16View(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}
