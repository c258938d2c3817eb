// The chart window's kinds of controls and the message box.
#include "ClipboardOffer.h"
#include "MessageBox.h"
#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>

namespace {

// The width of 400 matters to the test with two windows, which moves the second one to 450 so that
// neither covers the other.
constexpr TFormSettings kWindowSettings{0, 0, 400, 200, "Controls", {"MS Shell Dlg 2", -11}};

// A window with an edit box, a button and a second edit box, in this tab order.
struct ControlsWindow
{
    // Declared first because the controls take its address as their parent, and Qt deletes them
    // along with it. Tab order follows the order of creation, so reordering these members changes
    // the focus tests.
    TForm form{nullptr, kWindowSettings};
    TEdit* edit = new TEdit(&form);
    TButton* button = new TButton(&form);
    TEdit* second = new TEdit(&form);
    int clicks = 0;

    ControlsWindow()
    {
        edit->setGeometry(16, 8, 121, 21);
        button->setGeometry(144, 8, 75, 25);
        second->setGeometry(16, 60, 121, 21);
        button->SetCaption(QStringLiteral("실행"));
        // Captures this, so a ControlsWindow has to stay where it was built; a copied or moved one
        // would count its clicks in the old object.
        button->OnClick = [this](const void*) {
            ++clicks;
        };
        edit->SetText(QStringLiteral("EdtMonth"));
    }

    bool Show()
    {
        form.Show();
        // Waits for activation, because focus and key events depend on it. The result is false if
        // the window does not become active in time, so callers wrap it in QVERIFY.
        return QTest::qWaitForWindowActive(&form);
    }
};

// Clicks sent to a QWindow need coordinates of that window, not of the control. For the button at
// (144, 8), 75 by 25, the centre (37, 12) becomes (181, 20).
QPoint CentreInWindow(QWidget& widget)
{
    return widget.mapTo(widget.window(), widget.rect().center());
}

// How the edit box comes to have the focus.
enum class FocusBy
{
    FirstActivation,
    Tab,
    ShiftTab,
    Reactivation,
    MouseClick,
};

// How text from outside comes into the edit box.
enum class Outside
{
    Paste,
    InputMethodCommit,
};

// What the source of a drag lets its target do with the dragged text.
enum class DragOffer
{
    CopyOrMove, // as an edit box's own drag of its selection
    MoveOnly,
};

} // namespace

Q_DECLARE_METATYPE(FocusBy)
Q_DECLARE_METATYPE(Outside)
Q_DECLARE_METATYPE(DragOffer)
Q_DECLARE_METATYPE(Qt::DropAction)

class TstControls : public QObject
{
    Q_OBJECT

private slots:
    void editSelectsAllOnFocus_data();
    void editSelectsAllOnFocus();
    void editTextIsCodePage949();
    void editTakesOutsideTextUpToItsFirstLineBreak_data();
    void editTakesOutsideTextUpToItsFirstLineBreak();
    void editDropOfPartOfADragLeavesTheSourceWhole_data();
    void editDropOfPartOfADragLeavesTheSourceWhole();
    void editHoldsAtMostItsLimit();
    void editPasteIntoEmptiedBoxIsItsOwnUndoStep();
    void buttonKeys_data();
    void buttonKeys();
    void buttonIsNeverDefaultInDialog();
    void messageBox_data();
    void messageBox();
    void returnPressesTheDefaultButton_data();
    void returnPressesTheDefaultButton();
    void messageBoxIsModalToItsOwnerOnly();
};

void TstControls::editSelectsAllOnFocus_data()
{
    QTest::addColumn<FocusBy>("how");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("first activation") << FocusBy::FirstActivation << true;
    QTest::newRow("tab") << FocusBy::Tab << true;
    QTest::newRow("shift+tab") << FocusBy::ShiftTab << true;
    QTest::newRow("window activated again") << FocusBy::Reactivation << true;
    // A click places the caret where it lands, so it must give the focus without selecting the
    // text.
    QTest::newRow("mouse click") << FocusBy::MouseClick << false;
}

void TstControls::editSelectsAllOnFocus()
{
    QFETCH(FocusBy, how);
    QFETCH(bool, selectsAll);
    ControlsWindow w;
    QVERIFY(w.Show()); // the edit box, first in tab order, takes the focus
    QVERIFY(w.edit->hasFocus());
    // Showing the window has already selected the text. Without this the later cases would pass on
    // that old selection, even if their own way of gaining the focus selected nothing.
    if (how != FocusBy::FirstActivation)
        w.edit->deselect();
    // Declared ahead of the switch because a case label may not jump past its construction, and so
    // that it lives until the final checks.
    QWidget other;
    switch (how) {
    case FocusBy::FirstActivation:
        break;
    case FocusBy::Tab:
        w.second->setFocus();
        QTest::keyClick(w.second, Qt::Key_Tab); // wraps round to the first control
        break;
    case FocusBy::ShiftTab:
        w.button->setFocus();
        QTest::keyClick(w.button, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case FocusBy::Reactivation:
        other.show();
        other.activateWindow();
        // The form has to lose activation for certain before it is activated again, or no new
        // focus event would reach the edit box.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        break;
    case FocusBy::MouseClick:
        // The edit box must lose the focus first, so that the click is what gives it back.
        w.button->setFocus();
        QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(60, 10));
        break;
    }
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), selectsAll ? QStringLiteral("EdtMonth") : QString());
}

void TstControls::editTextIsCodePage949()
{
    ControlsWindow w;
    w.edit->SetText(QStringLiteral("가1😀"));
    // The syllable becomes the two bytes B0 A1, and the emoji, two UTF-16 units, a single question
    // mark. The literal is split because "\xA11" would be read as one longer hex escape.
    QCOMPARE(QByteArray::fromStdString(w.edit->Text()), QByteArray("\xB0\xA1") + "1?");
    w.edit->SetText(QString());
    QCOMPARE(w.edit->Text(), std::string());
}

void TstControls::editTakesOutsideTextUpToItsFirstLineBreak_data()
{
    QTest::addColumn<Outside>("way");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("taken");
    // The same eight texts go in by both ways, since a paste and an input method commit reach the
    // box along different paths. The way is part of the row name to keep the names apart.
    for (const Outside way : {Outside::Paste, Outside::InputMethodCommit}) {
        const char* by = way == Outside::Paste ? "paste" : "input method";
        QTest::addRow("%s, one line", by) << way << QStringLiteral("34") << QStringLiteral("34");
        QTest::addRow("%s, line feed", by)
            << way << QStringLiteral("34\n56") << QStringLiteral("34");
        // The cut has to fall before the carriage return; cutting at the line feed would leave a
        // stray CR in the box.
        QTest::addRow("%s, carriage return and line feed", by)
            << way << QStringLiteral("34\r\n56\r\n") << QStringLiteral("34");
        QTest::addRow("%s, carriage return alone", by)
            << way << QStringLiteral("34\r56") << QStringLiteral("34");
        QTest::addRow("%s, line separator", by)
            << way << QStringLiteral("34\u202856") << QStringLiteral("34");
        QTest::addRow("%s, paragraph separator", by)
            << way << QStringLiteral("34\u202956") << QStringLiteral("34");
        // The first line is empty, so nothing goes in and the caret stays where it was.
        QTest::addRow("%s, a line break first", by) << way << QStringLiteral("\n34") << QString();
        QTest::addRow("%s, blanks and tabs kept", by)
            << way << QStringLiteral(" 3\t4 \n5") << QStringLiteral(" 3\t4 ");
    }
}

// A single-line box takes the first line of what comes in, where the caret is; the rest of the
// box stays as it was. A paste is an undo step of its own between the typing around it.
void TstControls::editTakesOutsideTextUpToItsFirstLineBreak()
{
    QFETCH(Outside, way);
    QFETCH(QString, offered);
    QFETCH(QString, taken);
    ControlsWindow w;
    QVERIFY(w.Show());
    w.edit->SetText(QStringLiteral("12"));
    w.edit->setCursorPosition(1);
    // Typing at position 1 turns "12" into "1a2" with the caret at 2. With "34" taken the box then
    // reads "1a342", the caret is at 4, and the next key gives "1a34b2".
    QTest::keyClick(w.edit, Qt::Key_A);
    if (way == Outside::Paste) {
        QVERIFY(clipboard_offer::OfferText(QClipboard::Clipboard, offered));
        QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QInputMethodEvent commit;
        // The commit is sent straight to the box as an event, so no input method needs to be
        // installed.
        commit.setCommitString(offered);
        QApplication::sendEvent(w.edit, &commit);
    }
    QCOMPARE(w.edit->text(), QStringLiteral("1a") + taken + QStringLiteral("2"));
    QCOMPARE(w.edit->cursorPosition(), 2 + taken.size());
    QTest::keyClick(w.edit, Qt::Key_B);
    QCOMPARE(w.edit->text(), QStringLiteral("1a") + taken + QStringLiteral("b2"));
    // The first undo takes back only the "b" and the second only the pasted text, leaving the "a"
    // typed before it. Where nothing was taken there is no paste step to undo.
    if (way == Outside::Paste && !taken.isEmpty()) {
        w.edit->undo();
        QCOMPARE(w.edit->text(), QStringLiteral("1a") + taken + QStringLiteral("2"));
        w.edit->undo();
        QCOMPARE(w.edit->text(), QStringLiteral("1a2"));
    }
}

void TstControls::editDropOfPartOfADragLeavesTheSourceWhole_data()
{
    QTest::addColumn<DragOffer>("offer");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Qt::DropAction>("reported"); // what the source is told was done
    QTest::newRow("one line, moved") << DragOffer::CopyOrMove << QStringLiteral("34")
                                     << QStringLiteral("34") << true << Qt::MoveAction;
    // The source offers both actions and proposes a move, yet it must be told of a copy: it would
    // delete all three lines on a move, while the box holds just the first.
    QTest::newRow("three lines, copied") << DragOffer::CopyOrMove << QStringLiteral("34\n56\n78")
                                         << QStringLiteral("34") << true << Qt::CopyAction;
    // A copy is not on offer here, so the box has to refuse the whole drop and keep its text.
    QTest::newRow("three lines, move only, refused")
        << DragOffer::MoveOnly << QStringLiteral("34\n56\n78") << QString() << false
        << Qt::IgnoreAction;
}

// A box that takes only the first line of a drag must not let the drag's source remove the
// lines it left: the source would lose them. It takes that part as a copy, or nothing.
void TstControls::editDropOfPartOfADragLeavesTheSourceWhole()
{
    QFETCH(DragOffer, offer);
    QFETCH(QString, dragged);
    QFETCH(QString, taken);
    QFETCH(bool, accepted);
    QFETCH(Qt::DropAction, reported);
    ControlsWindow w;
    QVERIFY(w.Show());
    w.edit->SetText(QStringLiteral("12"));
    QMimeData data;
    data.setText(dragged);
    const Qt::DropActions actions =
        offer == DragOffer::MoveOnly ? Qt::MoveAction : Qt::CopyAction | Qt::MoveAction;
    // Close to the right edge at mid-height, (119, 10) in this box, which is past the end of "12",
    // so the dropped text is appended.
    const QPointF end(w.edit->width() - 2, w.edit->height() / 2);
    // With Shift held the drag proposes a move, as a drag of an edit box's selection does.
    QDragEnterEvent enter(end.toPoint(), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    // A real drag enters a widget before it drops on it, so the box gets both events in that
    // order.
    QApplication::sendEvent(w.edit, &enter);
    QDropEvent drop(end, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    // Makes sure that Shift really led to a proposed move. Otherwise the expected copy could come
    // from the proposal and not from the box's own choice.
    QCOMPARE(drop.proposedAction(), Qt::MoveAction);
    QApplication::sendEvent(w.edit, &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    // The action is compared only for an accepted drop; for a refused one the row's value is not
    // looked at.
    if (accepted)
        QCOMPARE(drop.dropAction(), reported);
    QCOMPARE(w.edit->text(), QStringLiteral("12") + taken);
}

// A paste of a line of megabytes gives the box its first 32,767 characters, and typing more
// takes nothing: a box of megabytes would pause the program at every blink of its caret.
void TstControls::editHoldsAtMostItsLimit()
{
    ControlsWindow w;
    QVERIFY(w.Show());
    // The box starts with the text "EdtMonth", which would otherwise take up part of the limit and
    // mix with the sevens.
    w.edit->clear();
    QVERIFY(clipboard_offer::OfferText(QClipboard::Clipboard, QString(2'000'000, u'7')));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), QString(TEdit::kMaxLength, u'7'));
    // The box is full by now, so one more key must leave the length as it is.
    QTest::keyClick(w.edit, Qt::Key_8);
    QCOMPARE(w.edit->text().size(), TEdit::kMaxLength);
}

// Pasted into an empty box whose text was just removed, the paste alone is taken back.
void TstControls::editPasteIntoEmptiedBoxIsItsOwnUndoStep()
{
    ControlsWindow w;
    QVERIFY(w.Show());
    w.edit->SetText(QStringLiteral("12"));
    w.edit->selectAll();
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    // Has a second line on purpose: the cut to "3" must not add an undo step or join the paste to
    // the removal before it. The first undo gives the empty box, the second "12".
    QVERIFY(clipboard_offer::OfferText(QClipboard::Clipboard, QStringLiteral("3\n4")));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), QStringLiteral("3"));
    w.edit->undo();
    QCOMPARE(w.edit->text(), QString());
    w.edit->undo();
    QCOMPARE(w.edit->text(), QStringLiteral("12"));
}

void TstControls::buttonKeys_data()
{
    QTest::addColumn<bool>("onButton");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("clicks");
    // Builds a list of one key click with its modifiers, which the test replays on the widget it
    // has focused.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTestEventList keys;
        keys.addKeyClick(k, modifiers);
        return keys;
    };
    QTest::newRow("enter on the button") << true << key(Qt::Key_Return) << 1;
    // Keypad Enter carries a modifier of its own. It still has to click, so the rule that Shift,
    // Ctrl and Alt suppress the click cannot simply be a test for no modifiers.
    QTest::newRow("keypad enter on the button")
        << true << key(Qt::Key_Enter, Qt::KeypadModifier) << 1;
    QTest::newRow("space on the button") << true << key(Qt::Key_Space) << 1;
    QTest::newRow("shift+enter on the button")
        << true << key(Qt::Key_Return, Qt::ShiftModifier) << 0;
    QTest::newRow("ctrl+enter on the button")
        << true << key(Qt::Key_Return, Qt::ControlModifier) << 0;
    QTest::newRow("alt+enter on the button") << true << key(Qt::Key_Return, Qt::AltModifier) << 0;
    QTest::newRow("esc on the button") << true << key(Qt::Key_Escape) << 0;
    QTest::newRow("enter in the edit box") << false << key(Qt::Key_Return) << 0;
}

void TstControls::buttonKeys()
{
    QFETCH(bool, onButton);
    QFETCH(QTestEventList, keys);
    QFETCH(int, clicks);
    ControlsWindow w;
    QVERIFY(w.Show());
    // The cast gives both branches of the conditional a common type; a TButton pointer and a TEdit
    // pointer have none without it.
    QWidget* target = onButton ? static_cast<QWidget*>(w.button) : w.edit;
    target->setFocus();
    keys.simulate(target);
    QCOMPARE(w.clicks, clicks);
}

void TstControls::buttonIsNeverDefaultInDialog()
{
    // A push button in a dialog turns default while it has the focus unless told otherwise.
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    auto* button = new TButton(&dialog);
    button->move(0, 40);
    int clicks = 0;
    button->OnClick = [&](const void*) {
        ++clicks;
    };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The button holds the focus once and then gives it up, so that a default state gained on the
    // way would show when Return is pressed in the edit box.
    button->setFocus();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(clicks, 0);
    QVERIFY(dialog.isVisible());
}

void TstControls::messageBox_data()
{
    // The style packs several choices into hex digits: the lowest picks the buttons and the next
    // the icon. So 0x24 is a question with Yes and No, and 0x31 a warning with OK and Cancel. The
    // result is the Windows code of the pressed button.
    QTest::addColumn<uint>("style");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("error, OK") << 0x10u << QMessageBox::Critical
                               << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok
                               << 1;
    QTest::newRow("question, yes/no")
        << 0x24u << QMessageBox::Question
        << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No) << QMessageBox::No << 7;
    QTest::newRow("warning, OK/cancel")
        << 0x31u << QMessageBox::Warning
        << QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel)
        << QMessageBox::Cancel << 2;
}

void TstControls::messageBox()
{
    QFETCH(uint, style);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(int, result);
    ControlsWindow w;
    QVERIFY(w.Show());
    ModalBoxCloser closer;
    // Runs from the closer's timer while MessageBox is still waiting. Pressing the wanted button
    // closes the box, and the closer then leaves out its own click on the first one.
    closer.whileUp = [&](QMessageBox& box) {
        box.button(press)->click();
    };
    QCOMPARE(MessageBox(w.form.Handle(), "입력오류입당", "오류", style), result);
    QCOMPARE(closer.seen.size(), 1u);
    const SeenBox& box = closer.seen.front();
    QCOMPARE(box.objectName, QStringLiteral("messageBox"));
    QCOMPARE(box.text, QStringLiteral("입력오류입당"));
    QCOMPARE(box.caption, QStringLiteral("오류"));
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.buttons, buttons);
}

void TstControls::returnPressesTheDefaultButton_data()
{
    QTest::addColumn<uint>("style");
    QTest::addColumn<int>("result");
    QTest::newRow("error, OK") << 0x10u << 1;
    QTest::newRow("yes/no") << 0x24u << 6;
    // The third hex digit picks the default button, counted from zero: 1 in 0x123 is the second of
    // Yes, No and Cancel, so Return gives No, 7.
    QTest::newRow("yes/no/cancel, the second by default") << 0x123u << 7;
    QTest::newRow("abort/retry/ignore, the third by default") << 0x212u << 5;
    // 3 asks for a fourth button while the box has two, so the default falls back to OK, 1.
    QTest::newRow("OK/cancel, a fourth that is not there: the first") << 0x301u << 1;
}

// With no button holding the keyboard focus, as when the window system gives the box the focus
// before Qt has made it active.
void TstControls::returnPressesTheDefaultButton()
{
    QFETCH(uint, style);
    QFETCH(int, result);
    ControlsWindow w;
    QVERIFY(w.Show());
    ModalBoxCloser closer;
    bool closedByReturn = false;
    closer.whileUp = [&](QMessageBox& box) {
        // A focused push button would handle Return by itself and hide whether the box finds its
        // default button without one.
        if (QWidget* focused = box.focusWidget())
            focused->clearFocus();
        QTest::keyClick(&box, Qt::Key_Return);
        // If Return did nothing, the closer would press the first button, and rows that expect the
        // first one would still get the right result. This flag tells the two apart. The box still
        // exists here, as MessageBox cannot return during the callback.
        closedByReturn = !box.isVisible();
    };
    QCOMPARE(MessageBox(w.form.Handle(), "입력오류입당", "오류", style), result);
    QVERIFY(closedByReturn);
}

void TstControls::messageBoxIsModalToItsOwnerOnly()
{
    ControlsWindow owner;
    ControlsWindow other;
    other.form.move(450, 0);
    QVERIFY(owner.Show());
    QVERIFY(other.Show());
    ModalBoxCloser closer;
    // Leaves the box open, so the closer presses its only button afterwards and MessageBox returns
    // 1.
    closer.whileUp = [&](QMessageBox&) {
        // Real clicks through the window system, which refuses input to blocked windows.
        QTest::mouseClick(other.form.windowHandle(), Qt::LeftButton, {},
                          CentreInWindow(*other.button));
        // This click has to be swallowed while the box is up; owner.clicks is still 0 afterwards.
        QTest::mouseClick(owner.form.windowHandle(), Qt::LeftButton, {},
                          CentreInWindow(*owner.button));
    };
    QCOMPARE(MessageBox(owner.form.Handle(), "데이터가 없네용ㅡ.ㅡ", "오류", 0x10), 1);
    QCOMPARE(closer.seen.size(), 1u);
    QCOMPARE(closer.seen.front().modality, Qt::WindowModal);
    QCOMPARE(closer.seen.front().parent.data(), &owner.form);
    QCOMPARE(closer.seen.front().text, QStringLiteral("데이터가 없네용ㅡ.ㅡ"));
    QCOMPARE(other.clicks, 1); // the other window stayed usable
    QCOMPARE(owner.clicks, 0);
    // Once the box is gone the owner takes input again.
    QTest::mouseClick(owner.form.windowHandle(), Qt::LeftButton, {}, CentreInWindow(*owner.button));
    QCOMPARE(owner.clicks, 1);
}

TAPPLICATION_TEST_MAIN(TstControls)
#include "tst_controls.moc"
