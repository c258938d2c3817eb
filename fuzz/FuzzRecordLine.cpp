// Record reading on any bytes: results in range, agreement with the field rules read through
// the reference conversion, and (under AddressSanitizer) no byte read outside the line. The
// line is copied into a buffer of exactly its size so that any read past it is caught.
#include "RecordLine.h"
#include "ReferenceStrToInt.h"

#include <cstdlib>
#include <memory>

namespace {

std::int32_t ReferenceField(std::string_view line, std::size_t offset)
{
    return ReferenceStrToInt(line.substr(offset, 2)).value_or(-1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the month asked for, including negative and large ones.
    const auto month = static_cast<std::int32_t>(static_cast<std::int8_t>(data[0])) * 3 / 2;
    const std::size_t length = size - 1;
    auto bytes = std::make_unique<char[]>(length);
    std::copy(data + 1, data + size, bytes.get());
    const std::string_view line(bytes.get(), length);

    const bool isRecord = record::IsMonthRecord(line, month);
    const std::int32_t value = record::MonthValue(line, month);
    if (value < 0 || value > 99)
        std::abort();
    if (value > 0 && !isRecord)
        std::abort(); // a bar always belongs to a counted record

    bool expectedRecord = false;
    std::int32_t expectedValue = 0;
    if (length >= 15) {
        const std::int32_t lineMonth = ReferenceField(line, 9);
        const std::int32_t lineValue = ReferenceField(line, 12);
        expectedRecord = lineMonth >= 0 && lineMonth == month;
        expectedValue = expectedRecord && lineValue >= 0 ? lineValue : 0;
    }
    if (isRecord != expectedRecord || value != expectedValue)
        std::abort();
    return 0;
}
