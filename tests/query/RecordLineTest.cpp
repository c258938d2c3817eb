/*
 * Checks how a single memo line is judged, by asking IsMonthRecord whether it belongs to a month
 * and MonthValue what it contributes. Both work on fixed byte columns, the month at offsets 9-10
 * and the value at 12-13, and need at least 15 bytes. The two answers are tested side by side
 * because they differ: a line with an unreadable or zero value is still a record, but its value is
 * 0. The last tests show what double-byte characters do to those columns.
 */
#include "RecordLine.h"

#include <gtest/gtest.h>
#include <string>

using record::IsMonthRecord;
using record::MonthValue;

namespace {

// A line with the given two-byte month and value fields in the sample layout.
std::string Line(std::string_view month, std::string_view value)
{
    // The prefix is 9 bytes, so both arguments must be exactly two bytes to land in their columns;
    // the result is then 16 bytes, one above the minimum.
    return "001..|06|" + std::string(month) + "|" + std::string(value) + "| ";
}

struct FieldCase
{
    std::string field;
    std::int32_t month; // month the line is a record of, or -1 for none
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << '"' << c.field << '"';
}

class MonthFieldForms : public testing::TestWithParam<FieldCase>
{};

// Tries every month from -2 to 100 on each line, so a field that matches a wrong month fails as
// surely as one that misses its own.
TEST_P(MonthFieldForms, DecideWhichMonthALineBelongsTo)
{
    const std::string line = Line(GetParam().field, "50");
    for (std::int32_t month = -2; month <= 100; ++month) {
        // The first condition keeps the "none" marker from counting as a month: without it, month
        // -1 would be expected to match each unreadable field.
        const bool expected = GetParam().month >= 0 && month == GetParam().month;
        EXPECT_EQ(IsMonthRecord(line, month), expected) << "month " << month;
        EXPECT_EQ(MonthValue(line, month), expected ? 50 : 0) << "month " << month;
    }
}

// The literal after \xB0 is split because a hex escape would otherwise swallow the following 1 as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Forms, MonthFieldForms,
    testing::Values(FieldCase{" 2", 2}, FieldCase{"+2", 2}, FieldCase{"02", 2}, FieldCase{"$2", 2},
                    FieldCase{"x2", 2}, FieldCase{"X2", 2}, FieldCase{"2 ", -1}, FieldCase{"00", 0},
                    FieldCase{" 0", 0}, FieldCase{"+0", 0}, FieldCase{"-0", 0}, FieldCase{"$0", 0},
                    FieldCase{"x0", 0}, FieldCase{"X0", 0}, FieldCase{"-2", -1},
                    FieldCase{"$c", 12}, FieldCase{"99", 99}, FieldCase{"|0", -1},
                    FieldCase{"1|", -1}, FieldCase{"  ", -1}, FieldCase{"\xB0\xA1", -1},
                    FieldCase{"\xB0"
                              "1",
                              -1}));

// The value ends at the 14th byte, so the 15th carries no data and only its presence counts.
TEST(RecordLine, LengthFifteenIsTheThreshold)
{
    const std::string fifteen = "001..|06|02|50|";
    ASSERT_EQ(fifteen.size(), 15u);
    EXPECT_TRUE(IsMonthRecord(fifteen, 2));
    EXPECT_EQ(MonthValue(fifteen, 2), 50);

    const std::string fourteen = fifteen.substr(0, 14); // both fields still complete
    EXPECT_FALSE(IsMonthRecord(fourteen, 2));
    EXPECT_EQ(MonthValue(fourteen, 2), 0);

    EXPECT_FALSE(IsMonthRecord("1234567890123", 1)); // the ruler: 01 in the month field
    EXPECT_FALSE(IsMonthRecord("", 0));
    EXPECT_EQ(MonthValue("", 0), 0);
}

TEST(RecordLine, SeparatorsAndTheRestAreNotLookedAt)
{
    EXPECT_TRUE(IsMonthRecord("abcdefghi02Z50Q", 2));
    EXPECT_EQ(MonthValue("abcdefghi02Z50Q", 2), 50);
    // Nine arbitrary bytes, control characters and high bytes among them, keep the month at offset
    // 9; the long tail shows that there is no upper limit at this length.
    const std::string longLine = "\x01\x02\x03\xFF\xFE\t\n\r\x80"
                                 "02"
                                 "\xB0"
                                 "50"
                                 "\xA1" +
                                 std::string(10000, '\xB0');
    EXPECT_TRUE(IsMonthRecord(longLine, 2));
    EXPECT_EQ(MonthValue(longLine, 2), 50);
}

// Being a record depends on the month field alone, so every case passes the first check; "-5" is
// readable but still gives 0.
TEST(RecordLine, ValueFieldDoesNotDecideTheCountButTheValue)
{
    struct
    {
        const char* value;
        std::int32_t expected;
    } const cases[] = {{"00", 0},  {"-5", 0},  {"5 ", 0}, {"ab", 0},
                       {"$F", 15}, {"99", 99}, {" 7", 7}, {"x1", 1}};
    for (const auto& c : cases) {
        const std::string line = Line("03", c.value);
        EXPECT_TRUE(IsMonthRecord(line, 3)) << c.value;
        EXPECT_EQ(MonthValue(line, 3), c.expected) << c.value;
    }
}

TEST(RecordLine, NoRecordForNegativeOrTooLargeMonths)
{
    // Field and month are both -1 here, and the line is refused all the same; equality of the two
    // is not enough.
    const std::string line = Line("-1", "50");
    EXPECT_FALSE(IsMonthRecord(line, -1)); // an unreadable field converts to -1 too
    EXPECT_EQ(MonthValue(line, -1), 0);
    EXPECT_FALSE(IsMonthRecord(Line("99", "50"), 100));
    EXPECT_FALSE(IsMonthRecord(Line("$F", "50"), 0x7FFFFFFF));
}

TEST(RecordLine, DoubleByteCharactersShiftTheColumns)
{
    // "가" is two bytes in code page 949.
    const std::string hangul = "\xB0\xA1";
    // The syllable is one byte longer than the digit it replaces, so all later columns move right
    // by one and the month field begins on a separator.
    const std::string one = hangul + "01..|06|01|10| "; // one syllable for the first digit
    EXPECT_EQ(one.substr(9, 2), "|0");
    for (std::int32_t month = 0; month < 100; ++month)
        EXPECT_FALSE(IsMonthRecord(one, month));

    // Three syllables for three digits shift the line by three bytes: the 06 before the month now
    // sits at offset 9, and the 01 meant as month is read as the value.
    const std::string three = hangul + hangul + hangul + "..|06|01|10| ";
    EXPECT_TRUE(IsMonthRecord(three, 6));
    EXPECT_FALSE(IsMonthRecord(three, 1));
    EXPECT_EQ(MonthValue(three, 6), 1);
}

TEST(RecordLine, FieldsAreCutAtBytesEvenInsideACharacter)
{
    // A trail byte 'x' (0x78 is a valid trail byte) followed by a hex digit reads as hex.
    const std::string trailX = "12345678\x81"
                               "xA"
                               "|50|";
    EXPECT_TRUE(IsMonthRecord(trailX, 10));
    // A field holding a lead byte fails.
    const std::string lead = "123456789\x81"
                             "A|50|";
    // The line has its full 15 bytes, so the refusal comes from the field and not from the length.
    EXPECT_FALSE(IsMonthRecord(lead, 10));
}

} // namespace
