// The error boxes on native Wayland (run under weston by run_in_weston.py): each box is a
// window-modal dialog of the chart window and carries Qt's own decorations, a title bar with
// its caption "오류" by which it can be moved, as the program's windows do. The windows stay
// open from one box to the next.
#include "ProgramWindows.h"
#include "TEdit.h"
#include "TestSupport.h"
#include "uFrmSub.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace program_windows;

struct BoxWindow
{
    Qt::WindowType type = Qt::Widget;
    QString title;
    QMargins frame; // the decorations' margins around the box
};

} // namespace

class TstWaylandErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void boxHasTitleBar_data();
    void boxHasTitleBar();
};

void TstWaylandErrorBox::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY(Open());
}

void TstWaylandErrorBox::cleanupTestCase()
{
    Close();
}

void TstWaylandErrorBox::boxHasTitleBar_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("text");
    QTest::newRow("unreadable month") << QString() << QStringLiteral("입력오류입당");
    QTest::newRow("month without records")
        << QStringLiteral("7") << QStringLiteral("데이터가 없네용ㅡ.ㅡ");
}

void TstWaylandErrorBox::boxHasTitleBar()
{
    QFETCH(QString, month);
    QFETCH(QString, text);
    ModalBoxCloser boxes;
    BoxWindow seen;
    boxes.whileUp = [&seen](QMessageBox& box) {
        if (!QTest::qWaitForWindowExposed(&box))
            return;
        // Qt's decorations frame the box once the compositor has configured it.
        if (!QTest::qWaitFor([&box] { return box.windowHandle()->frameMargins().top() > 0; }))
            return;
        seen = {box.windowType(), box.windowTitle(), box.windowHandle()->frameMargins()};
    };
    // Set, not typed: a simulated key press in the line edit crashes inside Qt 6.4 on a
    // Wayland seat without a keyboard, as weston headless has.
    FrmSub->EdtMonth->SetText(month);
    ClickRun();
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(boxes.seen.front().text, text);
    QCOMPARE(boxes.seen.front().modality, Qt::WindowModal);
    QCOMPARE(boxes.seen.front().parent.data(), static_cast<QWidget*>(FrmSub));
    QCOMPARE(seen.type, Qt::Dialog);
    QCOMPARE(seen.title, QStringLiteral("오류"));
    // A title bar above the box, as high as the chart window's own.
    QVERIFY2(seen.frame.top() > 0, "no title bar");
    QCOMPARE(seen.frame.top(), FrmSub->windowHandle()->frameMargins().top());
}

// Qt's Wayland client can deadlock as its connection is torn down: its main event thread may
// end with a read still prepared on its behalf, for which the thread that reads the windows'
// frame callbacks then waits for ever, and the application object's destructor with it (seen
// on Qt 6.4, the same code in 6.8). What is tested here is over when the test functions are, so
// the process ends with their result without that teardown.
int main(int argc, char** argv)
{
    auto* app = new TApplication(argc, argv);
    app->Initialize();
    TstWaylandErrorBox test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int result = QTest::qExec(&test, argc, argv);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
}
#include "tst_waylanderrorbox.moc"
