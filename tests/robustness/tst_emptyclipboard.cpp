// Pastes while the clipboard or the primary selection offers nothing at all, as on an X desktop
// where nothing has been copied yet: Ctrl+V, Shift+Insert, Ctrl+Shift+Insert and a middle click
// in the memo and in the month box, the context menu's Paste, a drop, and the same keys and
// clicks on a shown error box. Nothing is inserted and nothing breaks; the same input with text
// on offer inserts exactly that text, so the input is known to reach the paste, and lines on
// offer go into the month box up to the first line break. Afterwards the windows still work and
// month 2 still gives 70, 50, 20.
//
// Run on the offscreen platform (an empty data object on the clipboard; it has no selection)
// and under an X server of its own with nothing owning CLIPBOARD or PRIMARY.
#include "ClipboardOffer.h"
#include "ProgramWindows.h"
#include "TEdit.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

namespace {

using namespace program_windows;

enum class Target
{
    Memo,
    MonthBox,
};

enum class Offer
{
    Nothing,
    Text,
    Lines,
};

// A number the month box reads as month 2, and in the memo a line too short to be a record.
const QString kOffered = QStringLiteral("2");
// Lines whose first is that number.
const QString kOfferedLines = QStringLiteral("2\n45\n6\n");
const QString kInitialLines = QStringLiteral("001..|06|01|10| \n002..|06|02|70| \n"
                                             "003..|06|02|50| \n004..|06|02|20| \n"
                                             "005..|06|05|30| \n006..|06|08|20| \n"
                                             "1234567890123\n");

QWidget* Editor(Target target)
{
    return target == Target::Memo ? static_cast<QWidget*>(FrmMain->mmData) : FrmSub->EdtMonth;
}

// Where key, mouse and drop events go: the memo takes the mouse's on its viewport, which passes
// keys on to the memo.
QWidget* InputArea(Target target)
{
    return target == Target::Memo ? FrmMain->mmData->viewport() : FrmSub->EdtMonth;
}

QString EditorText(Target target)
{
    return target == Target::Memo ? FrmMain->mmData->toPlainText() : FrmSub->EdtMonth->text();
}

// The memo holds its initial lines with the caret after them, the month box is empty and has
// the focus or the memo has; a click into the middle of either lands after its whole text.
void PrepareEditors(Target focus)
{
    ReplaceMemoText(kInitialLines);
    FrmMain->mmData->moveCursor(QTextCursor::End);
    FrmSub->EdtMonth->clear();
    Editor(focus)->activateWindow();
    Editor(focus)->setFocus();
}

QString Offered(Offer offer)
{
    switch (offer) {
    case Offer::Nothing:
        return {};
    case Offer::Text:
        return kOffered;
    case Offer::Lines:
        return kOfferedLines;
    }
    return {};
}

const char* OfferName(Offer offer)
{
    return offer == Offer::Nothing ? "nothing" : offer == Offer::Text ? "text" : "lines";
}

QString ExpectedText(Target target, Offer offer)
{
    if (target == Target::Memo)
        return kInitialLines + Offered(offer);
    return offer == Offer::Nothing ? QString() : kOffered;
}

bool OfferOn(QClipboard::Mode mode, Offer offer)
{
    return offer == Offer::Nothing ? clipboard_offer::OfferNothing(mode)
                                   : clipboard_offer::OfferText(mode, Offered(offer));
}

QTestEventList Keys(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTestEventList events;
    events.addKeyClick(key, modifiers);
    return events;
}

QTestEventList MiddleClick()
{
    QTestEventList events;
    events.addMouseClick(Qt::MiddleButton); // the middle of the widget
    return events;
}

// The Paste entry of a context menu, known by the paste shortcut it shows in any language.
QAction* PasteAction(const QMenu& menu)
{
    const QString shortcut =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->text().endsWith(shortcut))
            return action;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Offer)

class TstEmptyClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }
    void pasteKeysAndMiddleClick_data();
    void pasteKeysAndMiddleClick();
    void contextMenuPaste_data();
    void contextMenuPaste();
    void drop_data();
    void drop();
    void errorBoxTakesNoPaste_data();
    void errorBoxTakesNoPaste();

private:
    static void CheckWindowsStillWork();
};

// Month 2 reads the initial records; the memo still takes typing and the next click sees it.
void TstEmptyClipboard::CheckWindowsStillWork()
{
    ModalBoxCloser boxes;
    QVERIFY(FrmMain->isVisible());
    QVERIFY(FrmSub->isVisible());
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
    TMemo* memo = FrmMain->mmData;
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    TypeAtMemoEnd(QStringLiteral("009..|06|02|40| "));
    ClickRun();
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20, 40}));
    QVERIFY(boxes.seen.empty());
}

void TstEmptyClipboard::pasteKeysAndMiddleClick_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QClipboard::Mode>("source");
    QTest::addColumn<QTestEventList>("input");
    QTest::addColumn<Offer>("offer");

    struct Input
    {
        const char* name;
        QClipboard::Mode source;
        QTestEventList events;
    };
    const Input inputs[] = {
        {"Ctrl+V", QClipboard::Clipboard, Keys(Qt::Key_V, Qt::ControlModifier)},
        {"Shift+Insert", QClipboard::Clipboard, Keys(Qt::Key_Insert, Qt::ShiftModifier)},
        {"Ctrl+Shift+Insert", QClipboard::Selection,
         Keys(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier)},
        {"middle click", QClipboard::Selection, MiddleClick()},
    };
    for (const Target target : {Target::Memo, Target::MonthBox}) {
        for (const Input& input : inputs) {
            for (const Offer offer : {Offer::Nothing, Offer::Text, Offer::Lines}) {
                QTest::addRow("%s, %s, %s", target == Target::Memo ? "memo" : "month box",
                              input.name, OfferName(offer))
                    << target << input.source << input.events << offer;
            }
        }
    }
}

void TstEmptyClipboard::pasteKeysAndMiddleClick()
{
    QFETCH(Target, target);
    QFETCH(QClipboard::Mode, source);
    QFETCH(QTestEventList, input);
    QFETCH(Offer, offer);
    PrepareEditors(target);
    const Target untouched = target == Target::Memo ? Target::MonthBox : Target::Memo;
    const QString untouchedText = EditorText(untouched);
    // Both offer the same, so that whichever one the input reads, it is the case at hand.
    const QClipboard::Mode other =
        source == QClipboard::Clipboard ? QClipboard::Selection : QClipboard::Clipboard;
    OfferOn(other, offer);
    if (!OfferOn(source, offer))
        QSKIP("this platform has no primary selection");

    input.simulate(InputArea(target));

    QCOMPARE(EditorText(target), ExpectedText(target, offer));
    QCOMPARE(EditorText(untouched), untouchedText);
    if (target == Target::MonthBox) // the pasted month is read as typed
        QCOMPARE(FrmSub->EdtMonth->Text(), (offer == Offer::Nothing ? "" : std::string("2")));
    CheckWindowsStillWork();
}

namespace {

// Both editors, with nothing on offer, with text and with lines.
void AddTargetsAndOffers()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<Offer>("offer");
    for (const Target target : {Target::Memo, Target::MonthBox}) {
        for (const Offer offer : {Offer::Nothing, Offer::Text, Offer::Lines}) {
            QTest::addRow("%s, %s", target == Target::Memo ? "memo" : "month box", OfferName(offer))
                << target << offer;
        }
    }
}

} // namespace

void TstEmptyClipboard::contextMenuPaste_data()
{
    AddTargetsAndOffers();
}

// The right click's menu offers Paste only when there is text, and its Paste inserts the text.
void TstEmptyClipboard::contextMenuPaste()
{
    QFETCH(Target, target);
    QFETCH(Offer, offer);
    PrepareEditors(target);
    OfferOn(QClipboard::Selection, offer);
    QVERIFY(OfferOn(QClipboard::Clipboard, offer));

    QWidget* area = InputArea(target);
    const QPoint at = area->rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* paste = PasteAction(*menu);
    QVERIFY(paste != nullptr);
    QCOMPARE(paste->isEnabled(), offer != Offer::Nothing);
    if (paste->isEnabled())
        paste->trigger();
    menu->close();

    QCOMPARE(EditorText(target), ExpectedText(target, offer));
    CheckWindowsStillWork();
}

void TstEmptyClipboard::drop_data()
{
    AddTargetsAndOffers();
}

// A drag from another program that carries no formats, or text, dropped into the middle.
void TstEmptyClipboard::drop()
{
    QFETCH(Target, target);
    QFETCH(Offer, offer);
    PrepareEditors(target);
    QMimeData dragged;
    if (offer != Offer::Nothing)
        dragged.setText(Offered(offer));

    QWidget* area = InputArea(target);
    const QPoint at = area->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(area, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(area, &move);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(area, &drop);

    QCOMPARE(EditorText(target), ExpectedText(target, offer));
    QCOMPARE(drop.isAccepted(), offer != Offer::Nothing);
    CheckWindowsStillWork();
}

void TstEmptyClipboard::errorBoxTakesNoPaste_data()
{
    QTest::addColumn<QTestEventList>("input");
    QTest::addColumn<Offer>("offer");
    for (const Offer offer : {Offer::Nothing, Offer::Text}) {
        const char* offered = offer == Offer::Text ? "text" : "nothing";
        QTest::addRow("Ctrl+V, %s", offered) << Keys(Qt::Key_V, Qt::ControlModifier) << offer;
        QTest::addRow("Shift+Insert, %s", offered)
            << Keys(Qt::Key_Insert, Qt::ShiftModifier) << offer;
        QTest::addRow("middle click, %s", offered) << MiddleClick() << offer;
    }
}

// The box's text can be selected but not edited: a paste on it or on its button changes
// nothing, and the box stays up until it is answered.
void TstEmptyClipboard::errorBoxTakesNoPaste()
{
    QFETCH(QTestEventList, input);
    QFETCH(Offer, offer);
    PrepareEditors(Target::MonthBox);
    OfferOn(QClipboard::Selection, offer);
    QVERIFY(OfferOn(QClipboard::Clipboard, offer));

    ModalBoxCloser boxes;
    QString textAfter;
    bool upAfter = false;
    boxes.whileUp = [&](QMessageBox& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        input.simulate(label != nullptr ? static_cast<QWidget*>(label) : &box);
        input.simulate(&box);
        if (QWidget* focus = box.focusWidget())
            input.simulate(focus);
        textAfter = box.text();
        upAfter = box.isVisible();
    };
    RunMonth(QStringLiteral("-1")); // a negative month: refused with a box
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(boxes.seen.front().text, QStringLiteral("입력오류입당"));
    QCOMPARE(textAfter, QStringLiteral("입력오류입당"));
    QVERIFY(upAfter);
    QCOMPARE(FrmMain->mmData->toPlainText(), kInitialLines);
    QCOMPARE(FrmSub->EdtMonth->text(), QStringLiteral("-1"));
    boxes.whileUp = nullptr;
    CheckWindowsStillWork();
}

TAPPLICATION_TEST_MAIN(TstEmptyClipboard)
#include "tst_emptyclipboard.moc"
