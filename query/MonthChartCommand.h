#pragma once

#include "CoreTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

// The month chart command behind the chart window's run button: read the month typed by the
// user, then either refuse it, or empty the chart, count that month's record lines, and either
// report that there are none or append one bar per record whose value is above 0.
//
// It is written against the few operations it needs from its surroundings, declared here as
// pure virtual functions, so the chart window provides them by deriving from this class and
// tests provide them with a small fake. The command keeps no state between clicks.

namespace month_chart {
inline constexpr TColor kBarColour = 0xFF0000;        // pure blue
inline constexpr std::uint32_t kErrorBoxStyle = 0x10; // error icon, OK button only
// Box texts in UTF-8; the ㅡ characters are the Hangul letter U+3161, not dashes.
inline constexpr std::string_view kInputErrorText = "입력오류입당";
inline constexpr std::string_view kNoDataText = "데이터가 없네용ㅡ.ㅡ";
inline constexpr std::string_view kErrorCaption = "오류";
} // namespace month_chart

class TMonthChartCommand
{
public:
    virtual ~TMonthChartCommand() = default;

    // Click handler of the run button. `Sender` is not used.
    void BtnExecClick(const void* Sender);

protected:
    // --- Operations the command needs; each is a direct, synchronous call. ---

    // Number of lines of the data memo, taken at the moment of the call.
    virtual std::int32_t LineCount() = 0;
    // Line `index` (from 0) of the data memo as code page 949 bytes; empty past the end. The
    // bytes stay valid until the next call of LineByIndex.
    virtual std::string_view LineByIndex(std::int32_t index) = 0;
    // The month entry's text as code page 949 bytes.
    virtual std::string MonthText() = 0;
    // The window that owns the error boxes.
    virtual WindowHandle OwnerWindow() = 0;
    // Removes every point of the chart's first series.
    virtual void SeriesClear() = 0;
    // Appends a point at X = number of points already in the series, with its own colour and a
    // UTF-8 label; returns its index.
    virtual std::int32_t SeriesAddPoint(double value, std::string_view label, TColor colour) = 0;
    // Modal message box; returns only once the user has closed it. Texts are UTF-8.
    virtual std::int32_t ErrorBox(WindowHandle owner, std::string_view text,
                                  std::string_view caption, std::uint32_t style) = 0;

private:
    void DrawMonthChart(std::int32_t month);
    std::int32_t CountMonthRecords(std::int32_t month);
    std::int32_t GetMonthValue(std::int32_t index, std::int32_t month);
};
