// What a screen reader finds in the two windows: every control with a role and a name, the
// editable ones with their text, and a chart whose description tells its bars and follows them.
#include "ProgramWindows.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QAccessible>

namespace {

using namespace program_windows;

// Gives null both when Qt has no interface for the object and when the one it has is no longer
// valid, so one null check covers both cases. Qt keeps ownership of the interface: callers must
// not delete it.
QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface != nullptr && iface->isValid() ? iface : nullptr;
}

QString ChartDescription()
{
    return Accessible(FrmSub->Chart)->text(QAccessible::Description);
}

} // namespace

// The class has no data members. Its tests work on the global FrmSub and FrmMain, and QtTest runs
// init and cleanup around each test function and each data row.
class TstAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyControlHasRoleAndName_data();
    void everyControlHasRoleAndName();
    void editableControlsShowTheirText();
    void chartTextsFollowTheChart();
};

void TstAccessibility::init()
{
    // A failure here makes QtTest skip the test function or row, so the tests use FrmSub and
    // FrmMain without checking them.
    QVERIFY(Open());
}

void TstAccessibility::cleanup()
{
    Close();
}

void TstAccessibility::everyControlHasRoleAndName_data()
{
    QTest::addColumn<bool>("inChartWindow");
    QTest::addColumn<QString>("objectName"); // empty: the window itself
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("month box") << true << "EdtMonth" << QAccessible::EditableText << "월";
    QTest::newRow("run button") << true << "BtnExec" << QAccessible::Button
                                << "실행"; // the push button role
    QTest::newRow("chart") << true << "Chart" << QAccessible::Chart << "TChart";
    QTest::newRow("chart window") << true << "" << QAccessible::Window << "FrmSub";
    QTest::newRow("memo") << false << "mmData" << QAccessible::EditableText << "데이터";
    QTest::newRow("data window") << false << "" << QAccessible::Window << "FrmMain";
}

void TstAccessibility::everyControlHasRoleAndName()
{
    QFETCH(bool, inChartWindow);
    QFETCH(QString, objectName);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    // The two forms have different pointer types, so one operand is cast to QWidget* to give the
    // conditional a common type.
    QWidget* window = inChartWindow ? static_cast<QWidget*>(FrmSub) : FrmMain;
    QWidget* widget = objectName.isEmpty() ? window : window->findChild<QWidget*>(objectName);
    QVERIFY(widget != nullptr);

    QAccessibleInterface* iface = Accessible(widget);
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(!iface->state().invisible);
    // The window rows skip this step, since a top-level window has the application as its
    // accessible parent. For a control the link is checked both ways: its parent must be the
    // window itself, and the window must list it, as indexOfChild gives -1 for a stranger.
    if (widget != window) {
        // A screen reader walks down from the window: the control must be found there.
        QAccessibleInterface* parent = iface->parent();
        QVERIFY(parent != nullptr);
        QCOMPARE(parent->object(), window);
        QVERIFY(parent->indexOfChild(iface) >= 0);
    }
}

void TstAccessibility::editableControlsShowTheirText()
{
    QTest::keyClicks(FrmSub->EdtMonth, QStringLiteral("12"));
    QAccessibleInterface* box = Accessible(FrmSub->EdtMonth);
    QVERIFY(box->textInterface() != nullptr);
    // The end offset is exclusive, so 0 to characterCount() covers the whole text: 0 to 2 for
    // "12".
    QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()),
             QStringLiteral("12"));
    QVERIFY(box->state().editable);

    QAccessibleInterface* memo = Accessible(FrmMain->mmData);
    QVERIFY(memo->textInterface() != nullptr);
    const QString text = memo->textInterface()->text(0, memo->textInterface()->characterCount());
    // Only the first two lines are compared, including the space that ends the first one.
    QVERIFY2(text.startsWith(QStringLiteral("001..|06|01|10| \n002..|06|02|70|")),
             qPrintable(text));
    QVERIFY(memo->state().editable);
}

void TstAccessibility::chartTextsFollowTheChart()
{
    // Declared before the first run, so the single box counted after month 7 also shows that
    // months 2 and 5 raised none.
    ModalBoxCloser boxes;
    QCOMPARE(ChartDescription(), QStringLiteral("0 bars"));
    RunMonth(QStringLiteral("2"));
    QCOMPARE(ChartDescription(), QStringLiteral("3 bars: 70, 50, 20"));
    RunMonth(QStringLiteral("5"));
    // One bar takes the singular, while zero bars take the plural with no colon or list.
    QCOMPARE(ChartDescription(), QStringLiteral("1 bar: 30"));
    RunMonth(QStringLiteral("7")); // no records: the no-data box, an emptied chart
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(ChartDescription(), QStringLiteral("0 bars"));
    // The visible texts are what they were.
    QCOMPARE(FrmSub->BtnExec->text(), QStringLiteral("실행"));
    QCOMPARE(FrmSub->Chart->TitleText(), QStringLiteral("TChart"));

    FrmSub->Chart->SetTitleText(QStringLiteral("Sales"));
    // The accessible name is the chart's current title, not a copy from when the window opened.
    QCOMPARE(Accessible(FrmSub->Chart)->text(QAccessible::Name), QStringLiteral("Sales"));
}

TAPPLICATION_TEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
