/*
 * Pins down which texts StrToIntDef converts and when it falls back to the default. Leading
 * blanks, one sign and a hex prefix ($, x or 0x) are accepted, whereas a trailing blank or any
 * other leftover character makes the whole text fail. The tables run with the default -1, and two
 * separate tests cover other defaults and views into a longer buffer.
 */
#include "StrToIntDef.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct Case
{
    std::string text;
    // -1 is ambiguous: "-1" and "$FFFFFFFF" really convert to it, while "abc" or "2 " would merely
    // get the default.
    std::int32_t expected;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class StrToIntDefTable : public testing::TestWithParam<Case>
{};

// Hex covers all 32 bits and wraps into the signed range, unlike decimal: "$80000000" is the
// minimum but "2147483648" fails. A minus is applied after that, so "-$FFFFFFFF" negates -1 and
// gives 1. Leading zeros do not count towards the size.
TEST_P(StrToIntDefTable, ConvertsWithDefaultMinusOne)
{
    EXPECT_EQ(StrToIntDef(GetParam().text, -1), GetParam().expected);
}

// Two-byte field forms.
INSTANTIATE_TEST_SUITE_P(
    FieldTexts, StrToIntDefTable,
    testing::Values(Case{"06", 6}, Case{"10", 10}, Case{"99", 99}, Case{"00", 0}, Case{" 6", 6},
                    Case{"6 ", -1}, Case{"0 ", -1}, Case{"  ", -1}, Case{"+6", 6}, Case{"-6", -6},
                    Case{"-0", 0}, Case{"$A", 10}, Case{"$a", 10}, Case{"x1", 1}, Case{"XF", 15},
                    Case{"0x", -1}, Case{"$G", -1}, Case{"6|", -1}, Case{"|6", -1}, Case{"--", -1},
                    Case{"- ", -1}, Case{" -", -1}, Case{"\xB0\xA1", -1})); // one Hangul syllable

// Month entry texts.
INSTANTIATE_TEST_SUITE_P(
    MonthTexts, StrToIntDefTable,
    testing::Values(
        Case{"", -1}, Case{"2", 2}, Case{" 2", 2}, Case{"  +7", 7}, Case{"2 ", -1}, Case{"02", 2},
        Case{"007", 7}, Case{"+ 7", -1}, Case{"-1", -1}, Case{"$1F", 31}, Case{"0x10", 16},
        Case{"-0x10", -16}, Case{"$-1", -1}, Case{"00x1", -1}, Case{"1.0", -1}, Case{"1e2", -1},
        Case{"\t2", -1}, Case{"2147483647", 2147483647}, Case{"2147483648", -1},
        Case{"-2147483648", std::numeric_limits<std::int32_t>::min()}, Case{"-2147483649", -1},
        Case{"0000000000002147483647", 2147483647}, Case{"$7FFFFFFF", 2147483647},
        Case{"$80000000", std::numeric_limits<std::int32_t>::min()}, Case{"$FFFFFFFF", -1},
        Case{"$100000000", -1}, Case{"$0000000001", 1}, Case{"-$FFFFFFFF", 1}));

// The 32-bit edges and the forms that only fail in combination.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StrToIntDefTable,
    testing::Values(Case{"+2147483647", 2147483647}, Case{"+2147483648", -1},
                    Case{"-$80000000", std::numeric_limits<std::int32_t>::min()},
                    Case{"-$7FFFFFFF", -2147483647}, Case{"0X7fffffff", 2147483647},
                    Case{"$0000000000FFFFFFFF", -1}, Case{"99999999999999999999", -1},
                    Case{"$FFFFFFFFF", -1}, Case{"0", 0}, Case{"-", -1}, Case{"$", -1},
                    Case{"+-1", -1}, Case{"x$1", -1}, Case{"0x0x1", -1}, Case{"1 2", -1},
                    Case{std::string("1\0", 2), -1},
                    Case{"\xA1\xA1"
                         "1",
                         -1}, // double-byte blank
                    Case{"\x80", -1},
                    Case{"\xFF"
                         "1",
                         -1}));

// Uses defaults other than -1, so a fallback can be told from a converted -1.
TEST(StrToIntDef, GivesTheDefaultOnlyOnFailure)
{
    EXPECT_EQ(StrToIntDef("abc", 42), 42);
    EXPECT_EQ(StrToIntDef("", std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(StrToIntDef("7", 42), 7);
    EXPECT_EQ(StrToIntDef("42", 42), 42); // a success equal to the default
}

TEST(StrToIntDef, ReadsOnlyTheGivenView)
{
    const std::string buffer = "12345";
    // The view covers "23" and has no terminator after it; reading on to the next byte would give
    // 234 or more.
    EXPECT_EQ(StrToIntDef(std::string_view(buffer).substr(1, 2), -1), 23);
}

} // namespace
