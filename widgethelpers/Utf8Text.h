#pragma once

#include <QString>
#include <string_view>

// The program keeps its own texts as UTF-8 in plain C++ types; Qt takes them as QString.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
