// An exception thrown inside the month chart command, at each of its steps, is caught by the
// platform, shown in its standard error box, and the next click works. The command runs behind
// the real run button with the real windows, through a stand-in for the chart window's side of
// it that throws at the chosen step.
#include "MessageBox.h"
#include "MonthChartCommand.h"
#include "ProgramWindows.h"
#include "TBarSeries.h"
#include "TButton.h"
#include "TEdit.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <new>
#include <stdexcept>

namespace {

using namespace program_windows;

enum class Step
{
    MonthText,   // reading the month box
    CountingAt2, // fetching line 2 in the counting pass
    DrawingAt2,  // fetching line 2 in the drawing pass
    ThirdBar,    // appending the third bar
};

enum class Thrown
{
    RuntimeError,
    BadAlloc,
    NotAnException,
};

// Provides the command's operations as the chart window does, from the data window's memo, the
// month box and the series, but throws `thrown` at `step`.
class FaultyMonthChart final : public TMonthChartCommand
{
public:
    FaultyMonthChart(Step step, Thrown thrown) : step_(step), thrown_(thrown) {}

protected:
    std::int32_t LineCount() override
    {
        ++pass_; // the counting pass and the drawing pass each start with the line count
        return FrmMain->mmData->Lines->Count();
    }
    std::string_view LineByIndex(std::int32_t index) override
    {
        if (index == 2 && ((step_ == Step::CountingAt2 && pass_ == 1) ||
                           (step_ == Step::DrawingAt2 && pass_ == 2)))
            Throw();
        return FrmMain->mmData->Lines->Get(index);
    }
    std::string MonthText() override
    {
        if (step_ == Step::MonthText)
            Throw();
        return FrmSub->EdtMonth->Text();
    }
    WindowHandle OwnerWindow() override { return FrmSub->Handle(); }
    void SeriesClear() override { FrmSub->Series1->Clear(); }
    std::int32_t SeriesAddPoint(double value, std::string_view, TColor colour) override
    {
        if (step_ == Step::ThirdBar && FrmSub->Series1->Count() == 2)
            Throw();
        return FrmSub->Series1->AddY(value, QString(), colour);
    }
    std::int32_t ErrorBox(WindowHandle owner, std::string_view text, std::string_view caption,
                          std::uint32_t style) override
    {
        return MessageBox(owner, text, caption, style);
    }

private:
    [[noreturn]] void Throw() const
    {
        switch (thrown_) {
        case Thrown::RuntimeError:
            throw std::runtime_error("the line source failed");
        case Thrown::BadAlloc:
            throw std::bad_alloc();
        case Thrown::NotAnException:
            throw 42;
        }
        throw std::logic_error("unknown kind of fault");
    }

    Step step_;
    Thrown thrown_;
    int pass_ = 0;
};

} // namespace

class TstHandlerException : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }
    void isReportedAndTheNextClickWorks_data();
    void isReportedAndTheNextClickWorks();
};

void TstHandlerException::isReportedAndTheNextClickWorks_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<std::vector<double>>("barsLeft"); // what the command had done by then

    const QString message = QStringLiteral("the line source failed");
    QTest::newRow("reading the month")
        << Step::MonthText << Thrown::RuntimeError << message << std::vector<double>{10};
    QTest::newRow("counting") << Step::CountingAt2 << Thrown::RuntimeError << message
                              << std::vector<double>{};
    QTest::newRow("drawing") << Step::DrawingAt2 << Thrown::RuntimeError << message
                             << std::vector<double>{70};
    QTest::newRow("appending a bar")
        << Step::ThirdBar << Thrown::RuntimeError << message << std::vector<double>{70, 50};
    QTest::newRow("out of memory")
        << Step::DrawingAt2 << Thrown::BadAlloc << QString::fromLatin1(std::bad_alloc().what())
        << std::vector<double>{70};
    QTest::newRow("not an exception class")
        << Step::CountingAt2 << Thrown::NotAnException << QStringLiteral("Unknown exception")
        << std::vector<double>{};
}

void TstHandlerException::isReportedAndTheNextClickWorks()
{
    QFETCH(Step, step);
    QFETCH(Thrown, thrown);
    QFETCH(QString, boxText);
    QFETCH(std::vector<double>, barsLeft);

    RunMonth(QStringLiteral("1")); // bars of an earlier click, for the fault to find
    QCOMPARE(BarValues(), (std::vector<double>{10}));

    FaultyMonthChart faulty(step, thrown);
    TNotifyEvent chartWindowsHandler = FrmSub->BtnExec->OnClick;
    FrmSub->BtnExec->OnClick = [&faulty](const void* Sender) {
        faulty.BtnExecClick(Sender);
    };
    ModalBoxCloser boxes;
    RunMonth(QStringLiteral("2"));
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    const SeenBox& box = boxes.seen.front();
    QCOMPARE(box.objectName, QStringLiteral("exceptionBox"));
    QCOMPARE(box.text, boxText);
    QCOMPARE(box.caption, Application()->Title());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(BarValues(), barsLeft);

    // The program goes on: the window's own handler answers the next click in full.
    FrmSub->BtnExec->OnClick = chartWindowsHandler;
    QTest::mouseClick(FrmSub->BtnExec, Qt::LeftButton);
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QVERIFY(FrmMain->isVisible());
    QVERIFY(FrmSub->isVisible());
}

TAPPLICATION_TEST_MAIN(TstHandlerException)
#include "tst_handlerexception.moc"
