/*
 * Runs the month chart command inside a fake window that derives from it and overrides its hooks
 * for memo lines, month text, bars and error boxes. Click stores a month text, runs BtnExecClick
 * and leaves the recorded calls, boxes and points to be checked. The log and the boxes start
 * afresh at each click, but the series is emptied only when the command asks for it, so a test can
 * tell whether old bars survived. The parameterised suites split month texts into three outcomes:
 * bars drawn, chart emptied with a box, or text refused with the chart untouched.
 */
#include "MonthChartCommand.h"

#include "Cp949Converter.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The seven initial lines of the data memo.
const std::vector<std::string> kInitialLines = {
    "001..|06|01|10| ", "002..|06|02|70| ", "003..|06|02|50| ", "004..|06|02|20| ",
    "005..|06|05|30| ", "006..|06|08|20| ", "1234567890123",
};

struct Point
{
    // Position of the bar, filled in by the fake from its own count; the command passes only
    // value, label and colour.
    double x;
    double y;
    std::string label;
    TColor colour;
    // Exact comparison of the doubles works because positions and values here are small whole
    // numbers.
    bool operator==(const Point&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Point.
void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ", '" << p.label << "', " << std::hex << p.colour << ")";
}

// Owns copies of the texts, since the views handed to ErrorBox need not outlive that call.
struct Box
{
    WindowHandle owner;
    std::string text;
    std::string caption;
    std::uint32_t style;
};

// Records every call the command makes, in order, and serves lines from a vector.
class FakeChartWindow : public TMonthChartCommand
{
public:
    std::vector<std::string> lines = kInitialLines;
    std::string monthText;
    std::vector<Point> series;
    std::vector<Box> boxes;
    // Entries are "month", "clear", "count", "line N", "add" and "box"; OwnerWindow leaves no
    // trace here.
    std::vector<std::string> calls;

    // Keeps the series from the previous click on purpose: tests click twice to see whether the
    // command itself empties or keeps the bars.
    void Click(std::string month)
    {
        monthText = std::move(month);
        calls.clear();
        boxes.clear();
        BtnExecClick(this);
    }

protected:
    std::int32_t LineCount() override
    {
        calls.push_back("count");
        return static_cast<std::int32_t>(lines.size());
    }
    std::string_view LineByIndex(std::int32_t index) override
    {
        calls.push_back("line " + std::to_string(index));
        // An index outside the memo gives an empty line instead of undefined behaviour, and the
        // "line N" entry still shows the request.
        current = index >= 0 && static_cast<std::size_t>(index) < lines.size() ? lines[index] : "";
        return current;
    }
    std::string MonthText() override
    {
        calls.push_back("month");
        return monthText;
    }
    WindowHandle OwnerWindow() override { return this; }
    void SeriesClear() override
    {
        calls.push_back("clear");
        series.clear();
    }
    std::int32_t SeriesAddPoint(double value, std::string_view label, TColor colour) override
    {
        calls.push_back("add");
        // The size is taken before the point is added, so the first bar gets x = 0 and the
        // returned index matches it.
        series.push_back({static_cast<double>(series.size()), value, std::string(label), colour});
        return static_cast<std::int32_t>(series.size()) - 1;
    }
    std::int32_t ErrorBox(WindowHandle owner, std::string_view text, std::string_view caption,
                          std::uint32_t style) override
    {
        calls.push_back("box");
        boxes.push_back({owner, std::string(text), std::string(caption), style});
        return 1;
    }

private:
    // Backs the view returned by LineByIndex, which therefore holds only until the next
    // LineByIndex call.
    std::string current;
};

// Reduces the points to their values for comparison; the GoogleTest generator of the same name is
// written testing::Values to keep the two apart.
std::vector<double> Values(const std::vector<Point>& series)
{
    std::vector<double> values;
    for (const Point& p : series)
        values.push_back(p.y);
    return values;
}

struct MonthCase
{
    std::string month;
    std::vector<double> bars;
};

void PrintTo(const MonthCase& c, std::ostream* os)
{
    *os << "month \"" << c.month << '"';
}

class AcceptedMonths : public testing::TestWithParam<MonthCase>
{};

TEST_P(AcceptedMonths, DrawTheirRecordsInLineOrder)
{
    FakeChartWindow window;
    window.Click(GetParam().month);
    EXPECT_THAT(window.boxes, IsEmpty());
    EXPECT_EQ(Values(window.series), GetParam().bars);
    for (std::size_t i = 0; i < window.series.size(); ++i) {
        EXPECT_EQ(window.series[i].x, static_cast<double>(i));
        EXPECT_EQ(window.series[i].label, "");
        EXPECT_EQ(window.series[i].colour, 0xFF0000u);
    }
}

// " +02" and "$2" are both read as 2, so they must draw the same three bars as "2".
INSTANTIATE_TEST_SUITE_P(InitialLines, AcceptedMonths,
                         testing::Values(MonthCase{"2", {70, 50, 20}}, MonthCase{"1", {10}},
                                         MonthCase{"5", {30}}, MonthCase{"8", {20}},
                                         MonthCase{" +02", {70, 50, 20}},
                                         MonthCase{"$2", {70, 50, 20}}));

// What a user can see of the order: the month is read first, the chart is emptied before any
// line is read, and no bar is added before every line has been counted.
TEST(MonthChartCommand, CallingOrderForAMonthWithBars)
{
    FakeChartWindow window;
    // One drawable record, one line too short to be a record and one record of value 0, so exactly
    // one "add" is due although three lines must be read.
    window.lines = {"001..|06|02|70| ", "short", "003..|06|02|00| "};
    window.Click("2");
    ASSERT_GE(window.calls.size(), 2u);
    EXPECT_EQ(window.calls[0], "month");
    EXPECT_EQ(window.calls[1], "clear");
    const auto firstAdd = std::find(window.calls.begin(), window.calls.end(), "add");
    // Without an "add" the range below would run to the end of the log and the order check would
    // prove nothing.
    ASSERT_NE(firstAdd, window.calls.end());
    const std::vector<std::string> beforeFirstBar(window.calls.begin() + 2, firstAdd);
    // A superset is enough: "count" entries and repeated reads of a line are allowed before the
    // first bar.
    EXPECT_THAT(beforeFirstBar, testing::IsSupersetOf({"line 0", "line 1", "line 2"}));
    EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "add"), 1);
    EXPECT_THAT(window.calls, testing::Not(testing::Contains("box")));
    EXPECT_EQ(Values(window.series), (std::vector<double>{70}));
}

class NoDataMonths : public testing::TestWithParam<std::string>
{};

TEST_P(NoDataMonths, EmptyTheChartThenShowTheNoDataBox)
{
    FakeChartWindow window;
    // Puts three bars in the chart first, so that the empty series below can only come from the
    // second click.
    window.Click("2");
    ASSERT_EQ(window.series.size(), 3u);
    window.Click(GetParam());
    EXPECT_THAT(window.series, IsEmpty());
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "데이터가 없네용ㅡ.ㅡ");
    EXPECT_EQ(window.boxes[0].caption, "오류");
    EXPECT_EQ(window.boxes[0].style, 0x10u);
    EXPECT_EQ(window.boxes[0].owner, static_cast<WindowHandle>(&window));
    // The box is the last step: no line is read after it.
    EXPECT_EQ(window.calls.back(), "box");
    EXPECT_EQ(window.calls[1], "clear");
}

// 6 is only in bytes 7-8 of the samples; 100 can never be a two-byte field.
INSTANTIATE_TEST_SUITE_P(InitialLines, NoDataMonths,
                         testing::Values("0", "3", "6", "100", "2147483647"));

class RefusedMonthTexts : public testing::TestWithParam<std::string>
{};

// The exact call list shows that a refused text stops the command before it clears the chart or
// reads a line, which is why the bars of the first click remain.
TEST_P(RefusedMonthTexts, ShowTheInputBoxAndLeaveTheChartAlone)
{
    FakeChartWindow window;
    window.Click("2");
    window.Click(GetParam());
    EXPECT_EQ(Values(window.series), (std::vector<double>{70, 50, 20}));
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "입력오류입당");
    EXPECT_EQ(window.boxes[0].caption, "오류");
    EXPECT_EQ(window.boxes[0].style, 0x10u);
    EXPECT_THAT(window.calls, ElementsAre("month", "box"));
}

// "-3", "-1" and "$FFFFFFFF" are readable but negative, the last one converting to -1; the others
// are no numbers, "2 " because of its trailing blank.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedMonthTexts,
                         testing::Values("", "abc", "-3", "2 ", "-1", "$FFFFFFFF",
                                         "\xB5\xCE")); // a Hangul syllable

// All four lines are records of month 4, which is enough to keep the no-data box away, yet 00, -5,
// ab and "5 " each yield no bar.
TEST(MonthChartCommand, RecordsWithoutDrawableValueGiveAnEmptyChartAndNoBox)
{
    FakeChartWindow window;
    window.lines = {"001..|06|04|00| ", "002..|06|04|-5| ", "003..|06|04|ab| ", "004..|06|04|5 | "};
    // Whatever this click records in the box list is dropped by the next Click, so the checks
    // concern month 4 alone.
    window.Click("2");
    window.Click("4");
    EXPECT_THAT(window.series, IsEmpty());
    EXPECT_THAT(window.boxes, IsEmpty());
}

// Positions count bars, not lines: 34 stands on the fifth line but becomes the second bar, at x =
// 1.
TEST(MonthChartCommand, ZeroValuesTakeNoPosition)
{
    FakeChartWindow window;
    window.lines = {"001..|06|04|00| ", "002..|06|04|12| ", "other line", "003..|06|04|00| ",
                    "004..|06|04|34| "};
    window.Click("4");
    ASSERT_EQ(window.series.size(), 2u);
    EXPECT_EQ(window.series[0], (Point{0, 12, "", 0xFF0000}));
    EXPECT_EQ(window.series[1], (Point{1, 34, "", 0xFF0000}));
}

TEST(MonthChartCommand, AnEmptyMemoHasNoData)
{
    FakeChartWindow window;
    window.lines.clear();
    window.Click("1");
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "데이터가 없네용ㅡ.ㅡ");
    // With a count of 0 no line is requested, and the chart is still cleared before the box
    // appears.
    EXPECT_THAT(window.calls, ElementsAre("month", "clear", "count", "box"));
}

TEST(MonthChartCommand, ASecondMonthReplacesTheBars)
{
    FakeChartWindow window;
    window.Click("2");
    window.Click("5");
    EXPECT_EQ(Values(window.series), (std::vector<double>{30}));
    window.Click("2");
    // Running the same month again must not append: without the clearing, six bars would remain
    // instead of three.
    window.Click("2");
    EXPECT_EQ(Values(window.series), (std::vector<double>{70, 50, 20}));
}

// Edits the memo between two clicks: 99 joins 10 only if the second click reads the lines anew.
TEST(MonthChartCommand, ReadsTheLinesAsTheyStandAtTheClick)
{
    FakeChartWindow window;
    window.Click("1");
    EXPECT_EQ(Values(window.series), (std::vector<double>{10}));
    window.lines[6] = "007..|06|01|99|"; // the ruler edited into a 15-byte record
    window.Click("1");
    EXPECT_EQ(Values(window.series), (std::vector<double>{10, 99}));
}

TEST(MonthChartCommand, ErrorBoxTextsHaveTheirCodePageLengths)
{
    Cp949Converter converter;
    // Six syllables; four syllables, a blank, three syllables, two letters and a full stop;
    // two syllables.
    EXPECT_EQ(converter.EncodeUtf8(month_chart::kInputErrorText).size(), 12u);
    // Two bytes for each Hangul character and one for the blank and the full stop: 8 + 1 + 6 + 2 +
    // 1 + 2 = 20.
    EXPECT_EQ(converter.EncodeUtf8(month_chart::kNoDataText).size(), 20u);
    EXPECT_EQ(converter.EncodeUtf8(month_chart::kErrorCaption).size(), 4u);
    // The two ㅡ are the Hangul letter EU (U+3161), not a dash.
    const std::u16string noData = converter.Decode(converter.EncodeUtf8(month_chart::kNoDataText));
    // In UTF-16 each character is one unit, 4 + 1 + 3 + 3 = 11; stopping here on another length
    // keeps the indexes up to 10 valid.
    ASSERT_EQ(noData.size(), 11u);
    EXPECT_EQ(noData[4], u' ');
    EXPECT_EQ(noData[8], u'\x3161');
    EXPECT_EQ(noData[9], u'.');
    EXPECT_EQ(noData[10], u'\x3161');
}

} // namespace
