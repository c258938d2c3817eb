/*
 * Answers a click by walking the memo's lines twice: the first pass counts the month's records and
 * so picks between message and bars, the second appends the bars.
 */
#include "MonthChartCommand.h"

#include "RecordLine.h"
#include "StrToIntDef.h"

using namespace month_chart;

void TMonthChartCommand::BtnExecClick(const void* /*Sender*/)
{
    // Unreadable text gives -1, so one test refuses it together with typed negatives; 0 passes.
    const std::int32_t month = StrToIntDef(MonthText(), -1);
    if (month < 0) {
        // The chart is left alone: the previous bars stay visible behind the box.
        ErrorBox(OwnerWindow(), kInputErrorText, kErrorCaption, kErrorBoxStyle);
        return;
    }
    DrawMonthChart(month);
}

void TMonthChartCommand::DrawMonthChart(std::int32_t month)
{
    // Emptied before the count, so the no-data box stands over an empty chart.
    SeriesClear();
    if (CountMonthRecords(month) <= 0) {
        ErrorBox(OwnerWindow(), kNoDataText, kErrorCaption, kErrorBoxStyle);
        return;
    }
    const std::int32_t count = LineCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t value = GetMonthValue(i, month);
        // A record worth 0 was counted but gets no bar, so a month of such records shows neither
        // bars nor message.
        if (value > 0)
            SeriesAddPoint(static_cast<double>(value), {}, kBarColour);
    }
}

std::int32_t TMonthChartCommand::CountMonthRecords(std::int32_t month)
{
    std::int32_t records = 0;
    const std::int32_t count = LineCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (record::IsMonthRecord(LineByIndex(i), month))
            ++records;
    }
    return records;
}

std::int32_t TMonthChartCommand::GetMonthValue(std::int32_t index, std::int32_t month)
{
    return record::MonthValue(LineByIndex(index), month);
}
