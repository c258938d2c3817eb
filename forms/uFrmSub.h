#pragma once

#include "MonthChartCommand.h"
#include "TForm.h"

class TBarSeries;
class TButton;
class TChart;
class TEdit;
class TMemoLines;

// The chart window: the month box, the run button "실행" and the bar chart of that month's
// records. The month chart command (TMonthChartCommand) runs on each click of the button; this
// window provides what the command reads and draws on. The operations stay virtual, so that a
// test can derive a window from this one and wrap any of them.
class TFrmSub : public TForm, public TMonthChartCommand
{
    Q_OBJECT

public:
    // `Lines` are the data memo's lines, which every click reads; they outlive the window.
    TFrmSub(TApplication* Owner, TMemoLines& Lines);

    TEdit* EdtMonth;
    TButton* BtnExec;
    TChart* Chart;
    TBarSeries* Series1;

    // Empties the month box, so its stored text is never seen.
    void FormCreate(const void* Sender);

protected:
    std::int32_t LineCount() override;
    std::string_view LineByIndex(std::int32_t index) override;
    std::string MonthText() override;
    WindowHandle OwnerWindow() override;
    void SeriesClear() override;
    std::int32_t SeriesAddPoint(double value, std::string_view label, TColor colour) override;
    std::int32_t ErrorBox(WindowHandle owner, std::string_view text, std::string_view caption,
                          std::uint32_t style) override;

private:
    TMemoLines& lines_;
};

// Set by the data window when it creates the chart window.
extern TFrmSub* FrmSub;
