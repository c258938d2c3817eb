#include "RecordLine.h"

#include "StrToIntDef.h"

namespace record {

namespace {

std::int32_t Field(std::string_view line, std::size_t offset)
{
    return StrToIntDef(line.substr(offset, kFieldLength), -1);
}

} // namespace

bool IsMonthRecord(std::string_view line, std::int32_t month)
{
    if (line.size() < kMinLength)
        return false;
    const std::int32_t lineMonth = Field(line, kMonthOffset);
    return lineMonth >= 0 && lineMonth == month;
}

std::int32_t MonthValue(std::string_view line, std::int32_t month)
{
    if (line.size() < kMinLength)
        return 0;
    // The value field is read only for a record of the month: every other line of a click ends
    // at its month.
    const std::int32_t lineMonth = Field(line, kMonthOffset);
    if (lineMonth < 0 || lineMonth != month)
        return 0;
    const std::int32_t value = Field(line, kValueOffset);
    return value < 0 ? 0 : value;
}

} // namespace record
