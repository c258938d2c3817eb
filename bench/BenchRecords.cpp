#include "BenchRecords.h"

#include <cstdio>

namespace bench_records {

namespace {
// Letters and blanks only, so a display line that it starts can never read as a record.
constexpr const char* kComment = "a comment that is far too long for one line";
} // namespace

std::string Line(std::size_t index, bool wrapping)
{
    const unsigned month = index < 3 ? 2 : 3 + static_cast<unsigned>(index % 10);
    const unsigned value =
        index < 3 ? 70 - 20 * static_cast<unsigned>(index) : static_cast<unsigned>(index % 100);
    char line[32];
    std::snprintf(line, sizeof line, "%03u..|06|%02u|%02u| ", static_cast<unsigned>(index % 1000),
                  month, value);
    std::string result(line);
    if (wrapping)
        result += kComment;
    return result;
}

std::string Text(std::size_t count, bool wrapping)
{
    std::string text;
    text.reserve(count * (Line(0, wrapping).size() + 1));
    for (std::size_t i = 0; i < count; ++i) {
        text += Line(i, wrapping);
        text += '\n';
    }
    return text;
}

} // namespace bench_records
