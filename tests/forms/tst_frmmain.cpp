// The data window: its stored settings, the memo's initial lines and how the count follows the
// user's edits, start-up placement of both windows, and what closing each window does.
#include "InstalledFaces.h"
#include "ProgramWindows.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QWindow>

namespace {

using namespace program_windows;

// Where each form was when it became visible, in order.
class ShowRecorder : public QObject
{
public:
    struct Shown
    {
        QString caption;
        QPoint position;
    };
    // One entry for each Show event of a form, in the order the events came; startUp reads from it
    // which window appeared first and where.
    std::vector<Shown> shown;

protected:
    // Installed on the application object, so it sees the events of every object in the program's
    // main thread. It only looks: the base class returns false, so each event still goes on to its
    // receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Child widgets such as the memo get Show events too; the cast below lets only forms
        // through.
        if (event->type() == QEvent::Show) {
            // The window's own frame position: the widget takes the frame into its geometry
            // only after its Show event.
            if (auto* form = qobject_cast<TForm*>(watched))
                shown.push_back({form->Caption(), form->windowHandle()->framePosition()});
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Create leaves the data window hidden, so a test that needs it on screen calls Show or goes
// through RunWith, which gives back the program's exit code once the data window has closed.
// Inside RunWith the tests only note what they see and compare afterwards: a failing QCOMPARE in
// the lambda would return from the lambda alone, before the close that ends the run.
class TstFrmMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedSettings();
    void initialLines();
    void countFollowsEdits_data();
    void countFollowsEdits();
    void typedLongLineCountsAsSeveral();
    void startUp();
    void chartWindowStaysWhenDataWindowMoves();
    void closingChartWindowOnlyHidesIt();
    void closingDataWindowEndsTheProgram();
    void smallWindowScrollsToTheMemo_data();
    void smallWindowScrollsToTheMemo();

private:
    ShowRecorder recorder_;
};

void TstFrmMain::init()
{
    // init runs before every test and every data row, so the entries of the previous one must go.
    // The filter has to be in place before Create, because the chart window is already shown while
    // the data window is being created.
    recorder_.shown.clear();
    qApp->installEventFilter(&recorder_);
    QVERIFY(Create());
}

void TstFrmMain::cleanup()
{
    qApp->removeEventFilter(&recorder_);
    Close();
}

void TstFrmMain::storedSettings()
{
    QCOMPARE(Application()->MainForm(), FrmMain);
    QCOMPARE(FrmMain->Caption(), QStringLiteral("FrmMain"));
    // The whole window with its frame; the client area that goes with it is 342 x 380, the row
    // "stored size" further down.
    QCOMPARE(QSize(FrmMain->Width(), FrmMain->Height()), QSize(346, 409));
    const TMemo& memo = *FrmMain->mmData;
    QCOMPARE(memo.parentWidget(), FrmMain);
    QCOMPARE(memo.geometry(), QRect(32, 40, 265, 289));
    QCOMPARE(memo.font().pixelSize(), 13);
    // QFontInfo names the face really used, which can differ from the one asked for, so the
    // expected name goes through InstalledFace.
    QCOMPARE(QFontInfo(memo.font()).family(), InstalledFace(QStringLiteral("굴림체")));
    QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!memo.isReadOnly());
    QCOMPARE(FrmSub->Caption(), QStringLiteral("FrmSub"));
    QCOMPARE(QSize(FrmSub->Width(), FrmSub->Height()), QSize(574, 414));
}

void TstFrmMain::initialLines()
{
    TMemoLines& lines = *FrmMain->mmData->Lines;
    QCOMPARE(lines.Count(), 7);
    // Each record is 16 bytes with its closing blank: counted from 1, the month is in bytes 10-11
    // and the value in bytes 13-14. The ruler has 13 bytes and no blank.
    const QByteArray expected[] = {"001..|06|01|10| ", "002..|06|02|70| ", "003..|06|02|50| ",
                                   "004..|06|02|20| ", "005..|06|05|30| ", "006..|06|08|20| ",
                                   "1234567890123"};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(MemoLine(i), expected[i]);
    // Index 7 is one past the last counted line, and reading it gives an empty text.
    QCOMPARE(MemoLine(7), QByteArray()); // the empty line after the last break
    QVERIFY(lines.Text().endsWith(QStringLiteral("1234567890123\n")));
}

void TstFrmMain::countFollowsEdits_data()
{
    // The keys are typed with the caret at the end of the text.
    QTest::addColumn<QTestEventList>("keys");
    // A line counts once it holds text or is ended by a break; the empty line behind the last
    // break does not count. The seven initial lines end in a break, so the caret starts on an
    // uncounted eighth line.
    QTest::addColumn<int>("count");
    // The single keys go first, then the typed characters, whatever a row passes.
    const auto keys = [](const QList<Qt::Key>& pressed, const QString& typed = {}) {
        QTestEventList events;
        for (const Qt::Key key : pressed)
            events.addKeyClick(key);
        events.addKeyClicks(typed);
        return events;
    };
    QTestEventList deleteAll;
    deleteAll.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    deleteAll.addKeyClick(Qt::Key_Delete);
    // A copy, so that the two breaks do not end up in the "all text deleted" row as well.
    QTestEventList twoBreaksAlone = deleteAll;
    twoBreaksAlone.addKeyClick(Qt::Key_Return);
    twoBreaksAlone.addKeyClick(Qt::Key_Return);

    QTest::newRow("as started") << QTestEventList() << 7;
    // Only the break goes: the ruler is now the last line, without a break, and still counts.
    QTest::newRow("break after the ruler deleted") << keys({Qt::Key_Backspace}) << 7;
    // 14 is the break and the ruler's 13 digits. What is left ends in the break of the sixth
    // record, hence 6.
    QTest::newRow("ruler deleted") << keys(QList<Qt::Key>(14, Qt::Key_Backspace)) << 6;
    QTest::newRow("characters on the last empty line") << keys({}, QStringLiteral("abc")) << 8;
    // The second break ends the empty eighth line, which therefore counts now.
    QTest::newRow("one more break") << keys({Qt::Key_Return}) << 8;
    QTest::newRow("all text deleted") << deleteAll << 0;
    QTest::newRow("two breaks alone") << twoBreaksAlone << 2;
}

void TstFrmMain::countFollowsEdits()
{
    QFETCH(QTestEventList, keys);
    QFETCH(int, count);
    FrmMain->Show();
    // Only the active window has a focus widget that takes keys, so the focus check below depends
    // on this wait.
    QVERIFY(QTest::qWaitForWindowActive(FrmMain));
    TMemo* memo = FrmMain->mmData;
    QVERIFY(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    keys.simulate(memo);
    QCOMPARE(memo->Lines->Count(), count);
}

void TstFrmMain::typedLongLineCountsAsSeveral()
{
    FrmMain->Show();
    QVERIFY(QTest::qWaitForWindowActive(FrmMain));
    TMemo* memo = FrmMain->mmData;
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    const QString typed = QStringLiteral("007..|06|02|40| and a comment that is far too long "
                                         "for one line of the memo");
    QTest::keyClicks(memo, typed);
    const int count = memo->Lines->Count();
    // The typed line starts at index 7, so a count of 9 means at least two display lines from one
    // text line.
    QVERIFY(count >= 9);
    QByteArray joined;
    for (int i = 7; i < count; ++i) {
        QVERIFY(!MemoLine(i).isEmpty());
        joined += MemoLine(i);
    }
    // Put together again, the display lines give exactly what was typed: wrapping drops no blank
    // and repeats no character.
    QCOMPARE(joined, typed.toLatin1());
    QCOMPARE(MemoLine(7).left(16), QByteArray("007..|06|02|40| "));
}

void TstFrmMain::startUp()
{
    QPoint mainPosition;
    QPoint subPosition;
    QSize mainSize;
    bool mainActive = false;
    bool subVisible = false;
    QWidget* focus = nullptr;
    const int exitCode = RunWith([&] {
        mainActive = QTest::qWaitForWindowActive(FrmMain);
        mainPosition = QPoint(FrmMain->Left(), FrmMain->Top());
        mainSize = QSize(FrmMain->Width(), FrmMain->Height());
        subPosition = QPoint(FrmSub->Left(), FrmSub->Top());
        subVisible = FrmSub->isVisible();
        focus = QApplication::focusWidget();
        // Ends the run, so the positions and the focus have to be read before it.
        FrmMain->close();
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(mainActive);
    QCOMPARE(mainPosition, QPoint(0, 0));
    QCOMPARE(mainSize, QSize(346, 409));
    QVERIFY(subVisible);
    // The data window is 346 wide and stands at 0, so the chart window begins 4 pixels to the
    // right of it.
    QCOMPARE(subPosition, QPoint(350, 0));
    QCOMPARE(focus, FrmMain->mmData);

    // The chart window was shown during the data window's creation, at its stored position,
    // then moved; the data window was shown only once placed.
    QCOMPARE(recorder_.shown.size(), 2u);
    QCOMPARE(recorder_.shown[0].caption, QStringLiteral("FrmSub"));
    QCOMPARE(recorder_.shown[0].position, QPoint(538, 140));
    QCOMPARE(recorder_.shown[1].caption, QStringLiteral("FrmMain"));
    QCOMPARE(recorder_.shown[1].position, QPoint(0, 0));
}

// Create and Show have already put the chart window at (350, 0); moving and widening the data
// window afterwards must not take it along.
void TstFrmMain::chartWindowStaysWhenDataWindowMoves()
{
    FrmMain->Show();
    FrmMain->SetLeft(100);
    FrmMain->SetTop(30);
    FrmMain->SetWidth(500);
    QCOMPARE(QPoint(FrmSub->Left(), FrmSub->Top()), QPoint(350, 0));
}

void TstFrmMain::closingChartWindowOnlyHidesIt()
{
    bool subHidden = false;
    bool mainStillShown = false;
    bool loopWentOn = false;
    const int exitCode = RunWith([&] {
        FrmSub->close();
        subHidden = !FrmSub->isVisible();
        // A zero timer fires from the event loop only after this lambda has returned. It therefore
        // shows that the program kept running after the chart window closed, and its own close
        // then ends the run.
        QTimer::singleShot(0, Application(), [&] {
            loopWentOn = true;
            mainStillShown = FrmMain->isVisible();
            FrmMain->close();
        });
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(subHidden);
    QVERIFY(loopWentOn);
    QVERIFY(mainStillShown);
    QVERIFY(FrmSub != nullptr); // hidden, not destroyed
}

// The chart window is still open when the data window closes, so the end of the run cannot come
// from the last window having gone.
void TstFrmMain::closingDataWindowEndsTheProgram()
{
    bool subShownWhenClosed = false;
    const int exitCode = RunWith([&] {
        subShownWhenClosed = FrmSub->isVisible();
        FrmMain->close();
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(subShownWhenClosed);
}

void TstFrmMain::smallWindowScrollsToTheMemo_data()
{
    // Client sizes; the memo's right and bottom edges are at 297 and 329.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("stored size") << QSize(342, 380) << false << false;
    // The exact limit: 32 + 265 = 297 and 40 + 289 = 329, so not one pixel of the memo is cut off.
    QTest::newRow("just wide and high enough") << QSize(297, 329) << false << false;
    // The height of 380 leaves 51 pixels below the memo, room for the horizontal bar without
    // calling up the vertical one. In the next row the width of 342 leaves 45 pixels in the same
    // way.
    QTest::newRow("narrower") << QSize(250, 380) << true << false;
    QTest::newRow("lower") << QSize(342, 300) << false << true;
    QTest::newRow("both") << QSize(200, 200) << true << true;
}

void TstFrmMain::smallWindowScrollsToTheMemo()
{
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    FrmMain->Show();
    QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
    FrmMain->resize(client);
    // Looks among the form's direct children only, because the memo has scroll bars of its own
    // deeper down. Gives null when no such bar is visible.
    const auto bar = [](Qt::Orientation orientation) -> QScrollBar* {
        for (auto* b : FrmMain->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (b->orientation() == orientation && b->isVisible())
                return b;
        return nullptr;
    };
    QCOMPARE(bar(Qt::Horizontal) != nullptr, horizontal);
    QCOMPARE(bar(Qt::Vertical) != nullptr, vertical);

    // Scrolled to the end, the memo's far edges come into view beside the bars.
    if (QScrollBar* h = bar(Qt::Horizontal)) {
        QCOMPARE(h->focusPolicy(), Qt::NoFocus);
        h->setValue(h->maximum());
        // A vertical bar takes its width from the view. It can be used unchecked here, as the
        // comparison above has already proved it present whenever the row expects it.
        const int viewWidth = client.width() - (vertical ? bar(Qt::Vertical)->width() : 0);
        // QRect::right() is left + width - 1, hence the + 1. In the row "narrower" the edge moves
        // from 297 to 250, so the memo is scrolled 47 pixels to the left.
        QCOMPARE(FrmMain->mmData->geometry().right() + 1, viewWidth);
    }
    if (QScrollBar* v = bar(Qt::Vertical)) {
        v->setValue(v->maximum());
        const int viewHeight = client.height() - (horizontal ? bar(Qt::Horizontal)->height() : 0);
        QCOMPARE(FrmMain->mmData->geometry().bottom() + 1, viewHeight);
    }
    // Scrolling moves the memo but never shrinks it to the view.
    QCOMPARE(FrmMain->mmData->size(), QSize(265, 289));

    // Large enough again: the bars go and the memo is back at its place.
    FrmMain->resize(342, 380);
    // The window was scrolled to its end just before, so this also checks that the offset returns
    // to zero.
    QVERIFY(bar(Qt::Horizontal) == nullptr && bar(Qt::Vertical) == nullptr);
    QCOMPARE(FrmMain->mmData->geometry(), QRect(32, 40, 265, 289));
}

TAPPLICATION_TEST_MAIN(TstFrmMain)
#include "tst_frmmain.moc"
