// StrToIntDef against an independently written reading of the same grammar, on any bytes.
#include "ReferenceStrToInt.h"
#include "StrToIntDef.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ReferenceStrToInt(text);
    // Two defaults tell a failure from a success that happens to equal one of them.
    const std::int32_t withA = StrToIntDef(text, 7);
    const std::int32_t withB = StrToIntDef(text, -8);
    if (expected) {
        if (withA != *expected || withB != *expected)
            std::abort();
    } else if (withA != 7 || withB != -8) {
        std::abort();
    }
    return 0;
}
