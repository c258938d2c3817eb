// An exception thrown inside the month chart command, at each of its steps, is caught by the
// platform, shown in its standard error box, and the next click works. The command runs behind
// the real run button with the real windows; the chart window is one whose operations throw at
// the chosen step.
#include "ProgramWindows.h"
#include "TBarSeries.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <new>
#include <optional>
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

// The chart window itself, with one fault armed: its own operations run the command, but the
// armed step throws `thrown` once, on the next click.
class TFaultyFrmSub final : public TFrmSub
{
public:
    TFaultyFrmSub() : TFrmSub(nullptr, *FrmMain->mmData->Lines) {}

    void ThrowOnce(Step step, Thrown thrown)
    {
        step_ = step;
        thrown_ = thrown;
        pass_ = 0;
    }

protected:
    std::int32_t LineCount() override
    {
        ++pass_; // the counting pass and the drawing pass each start with the line count
        return TFrmSub::LineCount();
    }
    std::string_view LineByIndex(std::int32_t index) override
    {
        if (index == 2 && ((pass_ == 1 && ArmedAt(Step::CountingAt2)) ||
                           (pass_ == 2 && ArmedAt(Step::DrawingAt2))))
            Throw();
        return TFrmSub::LineByIndex(index);
    }
    std::string MonthText() override
    {
        if (ArmedAt(Step::MonthText))
            Throw();
        return TFrmSub::MonthText();
    }
    std::int32_t SeriesAddPoint(double value, std::string_view label, TColor colour) override
    {
        if (Series1->Count() == 2 && ArmedAt(Step::ThirdBar))
            Throw();
        return TFrmSub::SeriesAddPoint(value, label, colour);
    }

private:
    bool ArmedAt(Step step) const { return step_ == step; }

    [[noreturn]] void Throw()
    {
        step_.reset();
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

    std::optional<Step> step_;
    Thrown thrown_ = Thrown::RuntimeError;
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

    // The data window's chart window gives way to one that can fail.
    delete FrmSub;
    auto* faulty = new TFaultyFrmSub;
    FrmSub = faulty;
    FrmSub->Show();
    QVERIFY(QTest::qWaitForWindowExposed(FrmSub));

    RunMonth(QStringLiteral("1")); // bars of an earlier click, for the fault to find
    QCOMPARE(BarValues(), (std::vector<double>{10}));

    faulty->ThrowOnce(step, thrown);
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

    // The program goes on: the window answers the next click in full.
    ClickRun();
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QVERIFY(FrmMain->isVisible());
    QVERIFY(FrmSub->isVisible());
}

TAPPLICATION_TEST_MAIN(TstHandlerException)
#include "tst_handlerexception.moc"
