// Pastes into the data memo: the memo holds exactly the pasted text afterwards (Hangul, emoji,
// CR LF and CR alone as line breaks, a line that wraps), one Ctrl+Z takes the whole paste back,
// and a short paste shows no dialog. A long paste, and a short one over a long selection, show
// the modal progress dialog "붙여넣는 중…" while both windows keep painting and take no input,
// and the memo paints the lines it already has as it paints them afterwards.
#include "MemoPaste.h"
#include "ProgramWindows.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TMemo_p.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace program_windows;

const QString kInitialLines = QStringLiteral("001..|06|01|10| \n002..|06|02|70| \n"
                                             "003..|06|02|50| \n004..|06|02|20| \n"
                                             "005..|06|05|30| \n006..|06|08|20| \n"
                                             "1234567890123\n");

enum class Path
{
    CtrlV,
    ShiftInsert,
    ContextMenu, // the memo's own menu, its Paste chosen with the keyboard
    Drop,
};

enum class Placement
{
    AtEnd,
    OverAll,     // the whole text selected first
    IntoNothing, // the memo emptied first
};

// A long edit of the memo that goes in pieces.
enum class LongEdit
{
    PasteAtEnd,
    PasteOverAll,
    Removal, // of a long selection in the middle
};

// How undo and redo are asked for.
enum class HistoryRequest
{
    Keys,        // Ctrl+Z, Ctrl+Shift+Z
    KeysCtrlY,   // Ctrl+Z, Ctrl+Y
    ContextMenu, // the memo's Undo and Redo
};

// What a user may do while a long paste goes on that must neither reach the text nor end the
// program half-way.
enum class Interruption
{
    Drop,
    ContextMenu,
    RunClick,
    CloseDataWindow,
    CloseChartWindow,
};

// What a user may type while a long paste goes on: it goes in once the paste is in, in order.
enum class TypedInput
{
    KeysOnTheDialog, // where the keys go while it is up
    KeysOnTheMemo,
    InputMethodCommit,
    CtrlZ,
    CtrlVAgain,
    CtrlZThenKeys, // the keys wait for the undo, a long edit of its own, as well
};

// A text as the memo holds it: a line feed, a carriage return with a line feed and a carriage
// return alone are each one line break.
QString AsLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// About four million characters of every kind of line: records with each kind of line break,
// Hangul, lines that wrap, and lines far longer than a piece of the paste: of emoji after one
// Hangul syllable, where a piece that ended inside a line would split a surrogate pair, and of
// 64 Ki characters ending in CR LF.
QString LongText()
{
    const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")};
    QString text;
    text.reserve(4'300'000);
    for (int i = 0; i < 200'000; ++i) {
        text += QStringLiteral("%1..|06|%2|%3| ")
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(3 + i % 10, 2, 10, QLatin1Char('0'))
                    .arg(i % 100, 2, 10, QLatin1Char('0'));
        text += breaks[i % 7 == 0 ? 1 : i % 29 == 0 ? 2 : 0];
        if (i % 50 == 0)
            text += QStringLiteral("월별 차트의 한글 줄 가나다라마바사\r\n");
        if (i % 80 == 0)
            text += QStringLiteral("a comment of words that is far too long for one display line "
                                   "of the data memo\n");
        if (i % 100'000 == 1) {
            text += u'가';
            for (int j = 0; j < 100'000; ++j)
                text += QStringLiteral("😀");
            text += u'\n';
            text += QString(64 * 1024 - 1, u'x') + QStringLiteral("\r\n");
        }
    }
    return text;
}

// Every progress dialog shown while it exists, what it showed, and what happened while one
// was up: paints of both windows (asked for every few milliseconds), the progress values, and
// how the memo painted its first lines.
class PasteWatcher : public QObject
{
public:
    int dialogsShown = 0;
    QString label;
    Qt::WindowModality modality = Qt::NonModal;
    bool hadButton = false;
    int memoPaints = 0;
    int chartPaints = 0;
    std::set<int> values;
    // Times the memo, between two pieces of a paste at its end, ended in half a character.
    int halfCharacters = 0;
    QImage memoWhilePasting;
    // Run once while the dialog is up: input that must not reach the windows.
    std::function<void()> inputWhileUp;

    PasteWatcher()
    {
        qApp->installEventFilter(this);
        timer_.setInterval(2);
        connect(&timer_, &QTimer::timeout, this, &PasteWatcher::Tick);
        timer_.start();
    }
    ~PasteWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched) != nullptr)
            ++dialogsShown;
        if (event->type() == QEvent::Paint && Dialog() != nullptr) {
            memoPaints += watched == FrmMain->mmData->viewport() ? 1 : 0;
            chartPaints += watched == FrmSub->Chart ? 1 : 0;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static QProgressDialog* Dialog()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(window);
            if (dialog != nullptr && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    void Tick()
    {
        QProgressDialog* dialog = Dialog();
        if (dialog == nullptr)
            return;
        label = dialog->labelText();
        modality = dialog->windowModality();
        hadButton = hadButton || dialog->findChild<QPushButton*>() != nullptr;
        values.insert(dialog->value());
        const QTextDocument* document = FrmMain->mmData->document();
        halfCharacters += document->characterAt(document->characterCount() - 2).isHighSurrogate();
        FrmMain->mmData->viewport()->update();
        FrmSub->Chart->update();
        if (memoWhilePasting.isNull() && values.size() > 1)
            memoWhilePasting = FrmMain->mmData->viewport()->grab().toImage();
        if (inputWhileUp) {
            std::function<void()> input = std::move(inputWhileUp);
            inputWhileUp = nullptr;
            input();
        }
    }

    QTimer timer_;
};

void PlaceCursor(Placement placement)
{
    TMemo* memo = FrmMain->mmData;
    memo->setFocus();
    if (placement == Placement::IntoNothing)
        ReplaceMemoText(QString());
    if (placement == Placement::OverAll)
        memo->selectAll();
    else
        memo->moveCursor(QTextCursor::End);
}

void PasteWithCtrlV(const QString& text, Placement placement)
{
    QGuiApplication::clipboard()->setText(text);
    PlaceCursor(placement);
    QTest::keyClick(FrmMain->mmData, Qt::Key_V, Qt::ControlModifier);
}

// Opens the memo's context menu as the menu key does and chooses the item `name` with the
// keyboard: the action runs from inside the menu's key handler, and the menu is deleted once it
// has closed.
void ChooseFromContextMenu(const QString& name)
{
    QWidget* area = FrmMain->mmData->viewport();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, area->rect().center(),
                              area->mapToGlobal(area->rect().center()));
    QApplication::sendEvent(area, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    auto* action = menu->findChild<QAction*>(name);
    QVERIFY(action != nullptr && action->isEnabled());
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

// Dropped from another program below the last line, where it lands after the whole text.
void Drop(const QString& text)
{
    QWidget* area = FrmMain->mmData->viewport();
    QMimeData dragged;
    dragged.setText(text);
    const QPoint below(area->width() / 2, area->height() - 5);
    QDragEnterEvent enter(below, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(area, &enter);
    QDropEvent drop(below, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(area, &drop);
}

// Calls `seen` with each event of `type` that `object` gets.
class EventSpy final : public QObject
{
public:
    EventSpy(QObject* object, QEvent::Type type, std::function<void(QEvent*)> seen)
        : type_(type), seen_(std::move(seen))
    {
        object->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == type_)
            seen_(event);
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void(QEvent*)> seen_;
};

// Ctrl+Z, and the undo's later pieces when it goes on from the event loop.
void Undo()
{
    QTest::keyClick(FrmMain->mmData, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(WaitForPaste());
}

} // namespace

// Ways of removing the selection.
enum class Removal
{
    DeleteKey,
    Backspace,
    CtrlX,
    ShiftDelete,
    MenuCut,
    MenuDelete,
    // Typed over the selection, which they replace.
    CtrlV, // a paste, which types no v
    Letter,
    Enter,
    InputMethodCommit,
};

Q_DECLARE_METATYPE(Removal)
Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(LongEdit)
Q_DECLARE_METATYPE(HistoryRequest)
Q_DECLARE_METATYPE(Placement)
Q_DECLARE_METATYPE(TypedInput)

class TstMemoPaste : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Open());
        ReplaceMemoText(kInitialLines);
    }
    void cleanup() { Close(); }
    void shortPasteIsExactAndOneUndoStep_data();
    void shortPasteIsExactAndOneUndoStep();
    void longPasteShowsProgressAndKeepsWindowsAlive();
    void longPasteGoesInWholeFromEveryRequest_data();
    void longPasteGoesInWholeFromEveryRequest();
    void inputDuringLongPasteIsRefused_data();
    void inputDuringLongPasteIsRefused();
    void typingDuringLongPasteGoesInAfterIt_data();
    void typingDuringLongPasteGoesInAfterIt();
    void longSelectionIsReplacedInPieces_data();
    void longSelectionIsReplacedInPieces();
    void longEditsAreUndoneAndRedoneWholeInPieces_data();
    void longEditsAreUndoneAndRedoneWholeInPieces();
    void copyOffersThePlainText();
    void selectionDragEndsWithTheButton();
    void pasteOverLongSelectionShowsProgress();
    void pasteShorterThanNoticeableGoesOnUnseen();
};

void TstMemoPaste::shortPasteIsExactAndOneUndoStep_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<QString>("pasted");

    const std::pair<const char*, QString> texts[] = {
        {"records", QStringLiteral("007..|06|02|15| \n008..|06|03|25| \n")},
        {"Hangul", QStringLiteral("월별 차트\n가나다라 한글 줄\n")},
        {"emoji", QStringLiteral("😀 and 😀😀\n")},
        {"CR LF", QStringLiteral("009..|06|02|40| \r\n010..|06|02|45| \r\n")},
        {"CR alone", QStringLiteral("a\rb\r")},
        {"mixed breaks and empty lines", QStringLiteral("a\r\n\r\nb\rc\n\nd")},
        {"a line that wraps", QStringLiteral("a comment of words that is far too long for one "
                                             "display line of the data memo, and more of it\n")},
        {"no final line break", QStringLiteral("011..|06|02|55| ")},
    };
    for (const auto& [name, pasted] : texts) {
        QTest::addRow("Ctrl+V at the end, %s", name) << Path::CtrlV << Placement::AtEnd << pasted;
        QTest::addRow("Ctrl+V over everything, %s", name)
            << Path::CtrlV << Placement::OverAll << pasted;
        QTest::addRow("drop at the end, %s", name) << Path::Drop << Placement::AtEnd << pasted;
    }
}

void TstMemoPaste::shortPasteIsExactAndOneUndoStep()
{
    QFETCH(Path, path);
    QFETCH(Placement, placement);
    QFETCH(QString, pasted);
    PasteWatcher watcher;

    if (path == Path::Drop)
        Drop(pasted);
    else
        PasteWithCtrlV(pasted, placement);

    const QString kept = placement == Placement::AtEnd ? kInitialLines : QString();
    QCOMPARE(FrmMain->mmData->toPlainText(), kept + AsLines(pasted));
    QCOMPARE(MemoLineCount(), EditorDisplayLines().size());
    QCOMPARE(watcher.dialogsShown, 0);
    Undo();
    QCOMPARE(FrmMain->mmData->toPlainText(), kInitialLines);
}

void TstMemoPaste::longPasteShowsProgressAndKeepsWindowsAlive()
{
    const QString pasted = LongText();
    ModalBoxCloser boxes;
    PasteWatcher watcher;
    // Typing into the data window, which goes in after the paste, and clicking the run button,
    // which is refused (the month box is empty, so a click that got through would bring up the
    // input error box).
    watcher.inputWhileUp = [] {
        QTest::keyClick(FrmMain->windowHandle(), Qt::Key_X);
        const QPoint button = FrmSub->BtnExec->mapTo(FrmSub, FrmSub->BtnExec->rect().center());
        QTest::mouseClick(FrmSub->windowHandle(), Qt::LeftButton, {}, button);
    };
    FrmSub->EdtMonth->clear();

    PasteWithCtrlV(pasted, Placement::AtEnd);
    QVERIFY(TMemoPrivate::Paste(*FrmMain->mmData)
                .Running()); // the key's handler returned before the end
    QVERIFY(WaitForPaste());

    QCOMPARE(watcher.dialogsShown, 1);
    QVERIFY(!watcher.inputWhileUp); // the input was sent while the dialog was up
    QVERIFY(boxes.seen.empty());
    QCOMPARE(FrmMain->mmData->toPlainText(), kInitialLines + AsLines(pasted) + u'x');
    QCOMPARE(watcher.label, QStringLiteral("붙여넣는 중…"));
    // Not modal: Qt would throw away the keys sent to the windows it blocks.
    QCOMPARE(watcher.modality, Qt::NonModal);
    QVERIFY(!watcher.hadButton);
    QCOMPARE(watcher.halfCharacters, 0);
    QVERIFY2(watcher.values.size() > 2, "the progress did not move on screen");
    QVERIFY(watcher.memoPaints > 0);
    QVERIFY(watcher.chartPaints > 0);
    QCOMPARE(FrmMain->findChild<QProgressDialog*>(), nullptr); // the dialog is gone
    // The dialog's window came without a window of their own for the data window's widgets.
    for (const QWidget* widget : FrmMain->findChildren<QWidget*>())
        QVERIFY2(!widget->testAttribute(Qt::WA_NativeWindow),
                 qPrintable(widget->metaObject()->className()));

    // The first lines as they were painted half-way are as they paint now.
    FrmMain->mmData->clearFocus();
    FrmMain->mmData->verticalScrollBar()->setValue(0);
    QVERIFY(!watcher.memoWhilePasting.isNull());
    QCOMPARE(FrmMain->mmData->viewport()->grab().toImage(), watcher.memoWhilePasting);

    Undo(); // the key typed meanwhile, an edit of its own after the paste
    QCOMPARE(FrmMain->mmData->toPlainText(), kInitialLines + AsLines(pasted));
    Undo();
    QCOMPARE(FrmMain->mmData->toPlainText(), kInitialLines);
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
}

// Records enough that, told that anything beyond a millisecond is long, every paste of them goes
// on from the event loop; 200,000 of them take the paste long enough for input to come meanwhile.
QString ManyRecords(int count = 20'000)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1..|06|%2|11| \n")
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(3 + i % 10, 2, 10, QLatin1Char('0'));
    return text;
}

void TstMemoPaste::longPasteGoesInWholeFromEveryRequest_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<Placement>("placement");
    const std::pair<const char*, Path> paths[] = {{"Ctrl+V", Path::CtrlV},
                                                  {"Shift+Insert", Path::ShiftInsert},
                                                  {"context menu", Path::ContextMenu},
                                                  {"drop", Path::Drop}};
    const std::pair<const char*, Placement> placements[] = {
        {"at the end", Placement::AtEnd},
        {"over a selection", Placement::OverAll},
        {"into an empty memo", Placement::IntoNothing}};
    for (const auto& [pathName, path] : paths) {
        for (const auto& [placementName, placement] : placements) {
            if (path == Path::Drop && placement == Placement::OverAll)
                continue; // a drop lands where it is dropped, not over the selection
            QTest::addRow("%s %s", pathName, placementName) << path << placement;
        }
    }
}

void TstMemoPaste::longPasteGoesInWholeFromEveryRequest()
{
    QFETCH(Path, path);
    QFETCH(Placement, placement);
    const QString pasted = ManyRecords();
    TMemo* memo = FrmMain->mmData;
    TMemoPrivate::Paste(*memo).SetNoticeable(std::chrono::milliseconds(1));
    QGuiApplication::clipboard()->setText(pasted);
    PlaceCursor(placement);
    const QString before = memo->toPlainText();

    switch (path) {
    case Path::CtrlV:
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        break;
    case Path::ShiftInsert:
        QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Path::ContextMenu:
        ChooseFromContextMenu(QStringLiteral("edit-paste"));
        break;
    case Path::Drop:
        Drop(pasted);
        break;
    }
    QVERIFY(TMemoPrivate::Paste(*memo).Running()); // the request's handler returned before the end
    QVERIFY(WaitForPaste());

    const QString kept = placement == Placement::OverAll ? QString() : before;
    QCOMPARE(memo->toPlainText(), kept + pasted);
    QCOMPARE(MemoLineCount(), EditorDisplayLines().size());
    Undo();
    QCOMPARE(memo->toPlainText(), before);
}

void TstMemoPaste::inputDuringLongPasteIsRefused_data()
{
    QTest::addColumn<Interruption>("interruption");
    QTest::newRow("a drop") << Interruption::Drop;
    QTest::newRow("the context menu") << Interruption::ContextMenu;
    QTest::newRow("a click of the run button") << Interruption::RunClick;
    QTest::newRow("closing the data window") << Interruption::CloseDataWindow;
    QTest::newRow("closing the chart window") << Interruption::CloseChartWindow;
}

// Each interruption is sent both as the windowing system delivers it, which the modal dialog
// holds back, and to the widget itself, which must refuse it on its own.
void TstMemoPaste::inputDuringLongPasteIsRefused()
{
    QFETCH(Interruption, interruption);
    const QString pasted = ManyRecords(200'000);
    TMemo* memo = FrmMain->mmData;
    ModalBoxCloser boxes;
    FrmSub->EdtMonth->clear(); // a click that got through would bring up the input error box
    TMemoPrivate::Paste(*memo).SetNoticeable(std::chrono::milliseconds(1));
    PasteWithCtrlV(pasted, Placement::AtEnd);
    QVERIFY(TMemoPrivate::Paste(*memo).Running());

    switch (interruption) {
    case Interruption::Drop:
        Drop(QStringLiteral("dropped\n"));
        break;
    case Interruption::ContextMenu: {
        QWidget* area = memo->viewport();
        QContextMenuEvent request(QContextMenuEvent::Mouse, area->rect().center(),
                                  area->mapToGlobal(area->rect().center()));
        QApplication::sendEvent(area, &request);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        break;
    }
    case Interruption::RunClick: {
        const QPoint button = FrmSub->BtnExec->mapTo(FrmSub, FrmSub->BtnExec->rect().center());
        QTest::mouseClick(FrmSub->windowHandle(), Qt::LeftButton, {}, button);
        break;
    }
    case Interruption::CloseDataWindow:
        FrmMain->windowHandle()->close();
        FrmMain->close();
        break;
    case Interruption::CloseChartWindow:
        FrmSub->windowHandle()->close();
        FrmSub->close();
        break;
    }
    QVERIFY(TMemoPrivate::Paste(*memo).Running());
    QVERIFY(WaitForPaste());

    QVERIFY(FrmMain->isVisible());
    QVERIFY(FrmSub->isVisible());
    QVERIFY(boxes.seen.empty());
    QCOMPARE(memo->toPlainText(), kInitialLines + pasted);
    Undo();
    QCOMPARE(memo->toPlainText(), kInitialLines);
}

void TstMemoPaste::typingDuringLongPasteGoesInAfterIt_data()
{
    QTest::addColumn<TypedInput>("typed");
    QTest::newRow("keys, on the dialog") << TypedInput::KeysOnTheDialog;
    QTest::newRow("keys, on the memo") << TypedInput::KeysOnTheMemo;
    QTest::newRow("a syllable an input method commits") << TypedInput::InputMethodCommit;
    QTest::newRow("Ctrl+Z") << TypedInput::CtrlZ;
    QTest::newRow("a second Ctrl+V") << TypedInput::CtrlVAgain;
    QTest::newRow("Ctrl+Z, then keys") << TypedInput::CtrlZThenKeys;
}

// Nothing typed while a long paste goes on is lost, nor does it reach the text half-way: it
// goes in after the paste, in order, exactly once, as if typed then.
void TstMemoPaste::typingDuringLongPasteGoesInAfterIt()
{
    QFETCH(TypedInput, typed);
    const QString pasted = ManyRecords(200'000);
    TMemo* memo = FrmMain->mmData;
    TMemoPrivate::Paste(*memo).SetNoticeable(std::chrono::milliseconds(1));
    PasteWithCtrlV(pasted, Placement::AtEnd);
    QVERIFY(TMemoPrivate::Paste(*memo).Running());
    auto* dialog = FrmMain->findChild<QProgressDialog*>();
    QVERIFY(dialog != nullptr);
    const auto keys = [](QWidget* to) {
        QTest::keyClicks(to, QStringLiteral("abc"));
    };

    QString expected = kInitialLines + pasted;
    switch (typed) {
    case TypedInput::KeysOnTheDialog:
        keys(dialog);
        expected += QStringLiteral("abc");
        break;
    case TypedInput::KeysOnTheMemo:
        keys(memo);
        expected += QStringLiteral("abc");
        break;
    case TypedInput::InputMethodCommit: {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("한"));
        QApplication::sendEvent(memo, &commit);
        expected += QStringLiteral("한");
        break;
    }
    case TypedInput::CtrlZ:
        QTest::keyClick(dialog, Qt::Key_Z, Qt::ControlModifier);
        expected = kInitialLines;
        break;
    case TypedInput::CtrlVAgain:
        QTest::keyClick(dialog, Qt::Key_V, Qt::ControlModifier);
        expected += pasted;
        break;
    case TypedInput::CtrlZThenKeys:
        QTest::keyClick(dialog, Qt::Key_Z, Qt::ControlModifier);
        keys(dialog);
        expected = kInitialLines + QStringLiteral("abc");
        break;
    }
    QVERIFY(TMemoPrivate::Paste(*memo).Running());
    QVERIFY((kInitialLines + pasted).startsWith(memo->toPlainText())); // nothing typed in yet
    QVERIFY(WaitForPaste());
    QCOMPARE(memo->toPlainText(), expected);
}

void TstMemoPaste::longSelectionIsReplacedInPieces_data()
{
    QTest::addColumn<Removal>("removal");
    QTest::newRow("Delete") << Removal::DeleteKey;
    QTest::newRow("Backspace") << Removal::Backspace;
    QTest::newRow("Ctrl+X") << Removal::CtrlX;
    QTest::newRow("Shift+Delete") << Removal::ShiftDelete;
    QTest::newRow("the menu's Cut") << Removal::MenuCut;
    QTest::newRow("the menu's Delete") << Removal::MenuDelete;
    QTest::newRow("Ctrl+V over it") << Removal::CtrlV;
    QTest::newRow("a letter typed over it") << Removal::Letter;
    QTest::newRow("Enter over it") << Removal::Enter;
    QTest::newRow("an input method's syllable over it") << Removal::InputMethodCommit;
}

// A selection of megabytes goes in pieces, as a paste of nothing over it: one undo step, the
// text exact, what is cut on the clipboard.
void TstMemoPaste::longSelectionIsReplacedInPieces()
{
    QFETCH(Removal, removal);
    const QString removed = ManyRecords(30'000); // about half a million characters
    ReplaceMemoText(kInitialLines + removed + kInitialLines);
    TMemo* memo = FrmMain->mmData;
    TMemoPrivate::Paste(*memo).SetNoticeable(std::chrono::milliseconds(1));
    QGuiApplication::clipboard()->clear();
    memo->setFocus();
    QTextCursor selection = memo->textCursor();
    selection.setPosition(static_cast<int>(kInitialLines.size()));
    selection.setPosition(static_cast<int>(kInitialLines.size() + removed.size()),
                          QTextCursor::KeepAnchor);
    memo->setTextCursor(selection);

    switch (removal) {
    case Removal::DeleteKey:
        QTest::keyClick(memo, Qt::Key_Delete);
        break;
    case Removal::Backspace:
        QTest::keyClick(memo, Qt::Key_Backspace);
        break;
    case Removal::CtrlX:
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        break;
    case Removal::ShiftDelete:
        QTest::keyClick(memo, Qt::Key_Delete, Qt::ShiftModifier);
        break;
    case Removal::MenuCut:
        ChooseFromContextMenu(QStringLiteral("edit-cut"));
        break;
    case Removal::MenuDelete:
        ChooseFromContextMenu(QStringLiteral("edit-delete"));
        break;
    case Removal::CtrlV:
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        break;
    case Removal::Letter:
        QTest::keyClick(memo, Qt::Key_X);
        break;
    case Removal::Enter:
        QTest::keyClick(memo, Qt::Key_Return);
        break;
    case Removal::InputMethodCommit: {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("한"));
        QApplication::sendEvent(memo, &commit);
        break;
    }
    }
    QVERIFY(TMemoPrivate::Paste(*memo).Running());
    QVERIFY(WaitForPaste());

    const QString put = removal == Removal::CtrlV               ? QStringLiteral("pasted")
                        : removal == Removal::Letter            ? QStringLiteral("x")
                        : removal == Removal::Enter             ? QStringLiteral("\n")
                        : removal == Removal::InputMethodCommit ? QStringLiteral("한")
                                                                : QString();
    QCOMPARE(memo->toPlainText(), kInitialLines + put + kInitialLines);
    const bool cut =
        removal == Removal::CtrlX || removal == Removal::ShiftDelete || removal == Removal::MenuCut;
    QCOMPARE(QGuiApplication::clipboard()->text(), cut                         ? removed
                                                   : removal == Removal::CtrlV ? put
                                                                               : QString());
    Undo();
    QCOMPARE(memo->toPlainText(), kInitialLines + removed + kInitialLines);
}

void TstMemoPaste::longEditsAreUndoneAndRedoneWholeInPieces_data()
{
    QTest::addColumn<LongEdit>("edit");
    QTest::addColumn<HistoryRequest>("request");
    const std::pair<const char*, LongEdit> edits[] = {{"paste at the end", LongEdit::PasteAtEnd},
                                                      {"paste over all", LongEdit::PasteOverAll},
                                                      {"removal", LongEdit::Removal}};
    const std::pair<const char*, HistoryRequest> requests[] = {
        {"keys", HistoryRequest::Keys},
        {"Ctrl+Y", HistoryRequest::KeysCtrlY},
        {"context menu", HistoryRequest::ContextMenu}};
    for (const auto& [editName, edit] : edits) {
        for (const auto& [requestName, request] : requests)
            QTest::addRow("%s, %s", editName, requestName) << edit << request;
    }
}

// A long edit between two typed ones is undone and redone as a whole, in pieces behind the
// progress dialog, and the typed edits around it still go one at a time: undo, redo, undo give
// exactly the texts before.
void TstMemoPaste::longEditsAreUndoneAndRedoneWholeInPieces()
{
    QFETCH(LongEdit, edit);
    QFETCH(HistoryRequest, request);
    TMemo* memo = FrmMain->mmData;
    const QString records = ManyRecords(30'000); // about half a million characters
    const QString initial =
        edit == LongEdit::Removal ? kInitialLines + records + kInitialLines : kInitialLines;
    ReplaceMemoText(initial);
    TMemoPrivate::Paste(*memo).SetNoticeable(std::chrono::milliseconds(1));
    const auto history = [&](bool undo) {
        switch (request) {
        case HistoryRequest::Keys:
        case HistoryRequest::KeysCtrlY:
            if (undo)
                QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
            else if (request == HistoryRequest::Keys)
                QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            else
                QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
            break;
        case HistoryRequest::ContextMenu:
            ChooseFromContextMenu(undo ? QStringLiteral("edit-undo") : QStringLiteral("edit-redo"));
            break;
        }
        QVERIFY(WaitForPaste());
    };

    TypeAtMemoEnd(QStringLiteral("x"));
    const QString typedBefore = memo->toPlainText();
    switch (edit) {
    case LongEdit::PasteAtEnd:
    case LongEdit::PasteOverAll:
        PasteWithCtrlV(records,
                       edit == LongEdit::PasteAtEnd ? Placement::AtEnd : Placement::OverAll);
        break;
    case LongEdit::Removal: {
        QTextCursor selection = memo->textCursor();
        selection.setPosition(static_cast<int>(kInitialLines.size()));
        selection.setPosition(static_cast<int>(kInitialLines.size() + records.size()),
                              QTextCursor::KeepAnchor);
        memo->setTextCursor(selection);
        QTest::keyClick(memo, Qt::Key_Delete);
        break;
    }
    }
    QVERIFY(WaitForPaste());
    const QString edited = memo->toPlainText();
    QCOMPARE(edited, edit == LongEdit::PasteAtEnd     ? typedBefore + records
                     : edit == LongEdit::PasteOverAll ? records
                                                      : kInitialLines + kInitialLines + "x");
    TypeAtMemoEnd(QStringLiteral("y"));
    const QString typedAfter = memo->toPlainText();

    PasteWatcher watcher;
    history(true); // the typed y alone
    QCOMPARE(memo->toPlainText(), edited);
    QCOMPARE(watcher.dialogsShown, 0);
    history(true); // the long edit, whole
    QCOMPARE(memo->toPlainText(), typedBefore);
    QCOMPARE(watcher.dialogsShown, 1);
    QCOMPARE(watcher.label, QStringLiteral("실행 취소 중…"));
    QVERIFY(watcher.memoPaints > 0);
    QVERIFY(watcher.chartPaints > 0);
    history(false);
    QCOMPARE(memo->toPlainText(), edited);
    QCOMPARE(watcher.dialogsShown, 2);
    QCOMPARE(watcher.label, QStringLiteral("다시 실행 중…"));
    history(false); // the typed y again
    QCOMPARE(memo->toPlainText(), typedAfter);
    history(true);
    history(true);
    QCOMPARE(memo->toPlainText(), typedBefore);
    history(true); // the typed x
    QCOMPARE(memo->toPlainText(), initial);
    QCOMPARE(MemoLineCount(), EditorDisplayLines().size());
}

// What a copy offers is the selected text as the memo holds it, every line break a line feed.
void TstMemoPaste::copyOffersThePlainText()
{
    TMemo* memo = FrmMain->mmData;
    ReplaceMemoText(QStringLiteral("a\r\nb\rc\n한글 😀\n"));
    memo->moveCursor(QTextCursor::End);
    // A line separator from outside ends a display line: it is a line break, copied as one.
    memo->insertPlainText(QStringLiteral("d\u2028e"));
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    QVERIFY(offered != nullptr);
    QCOMPARE(offered->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(offered->text(), QStringLiteral("a\nb\nc\n한글 😀\nd\ne"));
}

// Replacing a long text by a short one takes long too: the selection goes in pieces. How long
// Qt takes to remove it depends on the machine, so the paste is told that anything beyond a
// millisecond is long.
void TstMemoPaste::pasteOverLongSelectionShowsProgress()
{
    const QString longLines = AsLines(LongText());
    ReplaceMemoText(longLines);
    PasteWatcher watcher;

    TMemo* memo = FrmMain->mmData;
    memo->setFocus();
    memo->selectAll();
    TMemoPrivate::Paste(*memo).SetNoticeable(std::chrono::milliseconds(1));
    QVERIFY(TMemoPrivate::Paste(*memo).Start(kInitialLines));
    QVERIFY(WaitForPaste());

    QCOMPARE(watcher.dialogsShown, 1);
    QVERIFY(watcher.values.size() > 2);
    QCOMPARE(FrmMain->mmData->toPlainText(), kInitialLines);
    Undo();
    QCOMPARE(FrmMain->mmData->toPlainText(), longLines);
}

// A paste too long for one pause of the program but shorter than what a user takes for it being
// stuck goes on from the event loop all the same, with no dialog shown; its window is there for
// other programs to see, and what is typed meanwhile still waits for the paste's end.
void TstMemoPaste::pasteShorterThanNoticeableGoesOnUnseen()
{
    // 200,000 records take far longer than a twentieth of a second on any machine.
    const QString pasted = ManyRecords(200'000);
    PasteWatcher watcher;
    TMemo* memo = FrmMain->mmData;
    TMemoPrivate::Paste(*memo).SetNoticeable(std::chrono::hours(1));

    PasteWithCtrlV(pasted, Placement::AtEnd);
    QVERIFY(TMemoPrivate::Paste(*memo).Running());
    auto* dialog = FrmMain->findChild<QProgressDialog*>();
    QVERIFY(dialog != nullptr);
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->testAttribute(Qt::WA_WState_Created)); // its window exists
    QTest::keyClick(memo, Qt::Key_X);
    QVERIFY(WaitForPaste());

    QCOMPARE(watcher.dialogsShown, 0);
    QCOMPARE(memo->toPlainText(), kInitialLines + AsLines(pasted) + u'x');
    QCOMPARE(FrmMain->findChild<QProgressDialog*>(), nullptr);
    Undo(); // the key
    Undo(); // the paste, whole
    QCOMPARE(memo->toPlainText(), kInitialLines);
}

// A selection drag that has left the memo goes on by itself, on the memo's own timer, as long as
// the memo believes the button held. A box that comes up meanwhile takes the button's release:
// the timer's next turn must then neither select any more nor drag the selection away.
void TstMemoPaste::selectionDragEndsWithTheButton()
{
    TMemo* memo = FrmMain->mmData;
    QWindow* window = FrmMain->windowHandle();
    QWidget* area = memo->viewport();
    std::vector<int> turns; // the ids of the memo's timer turns, in order
    EventSpy spy(memo, QEvent::Timer, [&](QEvent* event) {
        turns.push_back(static_cast<QTimerEvent*>(event)->timerId());
    });
    const QPoint below = area->mapTo(FrmMain, QPoint(4, area->height() + 20));
    QTest::mousePress(window, Qt::LeftButton, {}, area->mapTo(FrmMain, QPoint(4, 4)));
    QTest::mouseMove(window, below);
    QVERIFY(memo->textCursor().hasSelection());
    QVERIFY(QTest::qWaitFor([&] { return !turns.empty(); })); // the drag's own turn
    const int dragTurn = turns.back();

    QMessageBox box(QMessageBox::Warning, QStringLiteral("box"), QStringLiteral("up"),
                    QMessageBox::Ok, FrmSub);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseRelease(window, Qt::LeftButton, {}, below);
    QVERIFY(!(QGuiApplication::mouseButtons() & Qt::LeftButton));
    const QTextCursor before = memo->textCursor();
    // A drag that went on would now select up to the pointer, in the middle of the text.
    QCursor::setPos(area->mapToGlobal(QPoint(4, area->height() / 3)));
    turns.clear();
    // The timer's next turn, or its end: Qt 6.8 stops it by itself once the box has come up.
    const auto dragTimerRuns = [&] {
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(memo);
        return std::any_of(timers.begin(), timers.end(),
                           [&](const auto& timer) { return timer.timerId == dragTurn; });
    };
    QVERIFY(QTest::qWaitFor([&] {
        return std::find(turns.begin(), turns.end(), dragTurn) != turns.end() || !dragTimerRuns();
    }));
    QCOMPARE(memo->textCursor().position(), before.position());
    QCOMPARE(memo->textCursor().anchor(), before.anchor());
    QCOMPARE(memo->findChildren<QDrag*>().size(), 0);
    box.close();
}

TAPPLICATION_TEST_MAIN(TstMemoPaste)
#include "tst_memopaste.moc"
