/*
 * Builds the chart window and serves as the month chart command's access to it. A click on the
 * button reaches BtnExecClick through OnClick, and the overrides below then pass the command's
 * requests on: record lines come from the data memo, the month from the edit box, and bars go to
 * the chart's first series. Lines and month are fetched anew at each call, so no copy here can go
 * stale.
 */
#include "uFrmSub.h"

#include "MessageBox.h"
#include "TBarSeries.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TMemoLines.h"
#include "Utf8Text.h"

TFrmSub* FrmSub = nullptr;

namespace {
constexpr TFormSettings kStoredSettings{538, 140, 574, 414, "FrmSub", {"MS Shell Dlg 2", -11}};
} // namespace

// Members are initialised in the order the class declares them, so Chart has to stay declared
// before Series1, whose initialiser already calls AddSeries on it.
TFrmSub::TFrmSub(TApplication* Owner, TMemoLines& Lines)
    : TForm(Owner, kStoredSettings), EdtMonth(new TEdit(this)), BtnExec(new TButton(this)),
      Chart(new TChart(this)), Series1(Chart->AddSeries()), lines_(Lines)
{
    EdtMonth->setObjectName(QStringLiteral("EdtMonth"));
    EdtMonth->setAccessibleName(QStringLiteral("월")); // a screen reader's only clue to the box
    EdtMonth->setGeometry(16, 8, 121, 21);
    EdtMonth->SetText(QStringLiteral("EdtMonth"));

    BtnExec->setObjectName(QStringLiteral("BtnExec"));
    BtnExec->setGeometry(144, 8, 75, 25);
    BtnExec->SetCaption(QStringLiteral("실행"));
    BtnExec->OnClick = [this](const void* Sender) {
        BtnExecClick(Sender);
    };

    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setGeometry(16, 104, 537, 250);
    Chart->SetBackWall({colour::clWhite, TBrushStyle::bsClear});
    Chart->SetTitleText(QStringLiteral("TChart"));

    Series1->SetMarksArrowLength(20);
    Series1->SetMarksVisible(true);
    Series1->SetSeriesColor(colour::clRed);
    Series1->XValues() = {QStringLiteral("X"), TChartListOrder::loAscending};
    Series1->YValues() = {QStringLiteral("Bar"), TChartListOrder::loNone};

    setTabOrder(EdtMonth, BtnExec);

    // Set just before DoCreate, when all the controls exist: FormCreate writes to EdtMonth and
    // would fail on a box not yet created.
    OnCreate = [this](const void* Sender) {
        FormCreate(Sender);
    };
    DoCreate();
}

void TFrmSub::FormCreate(const void* /*Sender*/)
{
    EdtMonth->SetText(QString());
}

// The lines are the data memo's as they stand at every call: the user may have edited the memo
// since the last click.
std::int32_t TFrmSub::LineCount()
{
    return lines_.Count();
}

std::string_view TFrmSub::LineByIndex(std::int32_t index)
{
    return lines_.Get(index);
}

std::string TFrmSub::MonthText()
{
    return EdtMonth->Text();
}

WindowHandle TFrmSub::OwnerWindow()
{
    return Handle();
}

void TFrmSub::SeriesClear()
{
    Chart->Series(0)->Clear();
}

// The label arrives as UTF-8 and is converted before the chart gets it; the series' return value
// goes back to the caller unchanged.
std::int32_t TFrmSub::SeriesAddPoint(double value, std::string_view label, TColor colour)
{
    return Chart->Series(0)->AddY(value, FromUtf8(label), colour);
}

std::int32_t TFrmSub::ErrorBox(WindowHandle owner, std::string_view text, std::string_view caption,
                               std::uint32_t style)
{
    return MessageBox(owner, text, caption, style);
}
