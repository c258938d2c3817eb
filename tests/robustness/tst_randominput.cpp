// A long run of key presses, input method commits and mouse clicks and drags on both windows,
// drawn from a fixed generator state: no crash, no hang, no exception escaping a handler. Every
// so often the memo's line view is compared with what the editor shows and a click's outcome
// with what the lines and the month text call for; at the end the program still answers. Half
// of the run pastes from a clipboard that offers nothing.
#include "ClipboardOffer.h"
#include "Cp949Converter.h"
#include "ProgramWindows.h"
#include "RecordLine.h"
#include "StrToIntDef.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TestSupport.h"
#include "Utf16View.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QWindow>
#include <random>
#include <string_view>

namespace {

using namespace program_windows;

constexpr int kEvents = 20'000;
constexpr int kCheckEvery = 500;
constexpr std::uint32_t kGeneratorState = 20'240'611;

const QString kInputError = QStringLiteral("입력오류입당");
const QString kNoData = QStringLiteral("데이터가 없네용ㅡ.ㅡ");
// What Ctrl+V pastes: the clipboard is put back to this after every event, so that copying and
// cutting cannot make pastes grow without bound. Every other stretch of the run it offers
// nothing at all instead, as an X clipboard that no program owns does.
const QString kClipboardText = QStringLiteral("007..|06|02|15| \n008..|06|03|25| \n");

// Closes context menus and fails on any modal window other than a message box, which the
// ModalBoxCloser handles; either would otherwise wait for a user who is not there.
class PopupCloser : public QObject
{
public:
    int popupsClosed = 0;
    int otherModals = 0;

    PopupCloser()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
                ++popupsClosed;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && qobject_cast<QMessageBox*>(modal) == nullptr) {
                ++otherModals;
                modal->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// The generator with the few shapes of choice the run needs.
class Choice
{
public:
    explicit Choice(std::uint32_t state) : random_(state) {}
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <class T, std::size_t N> const T& Of(const T (&items)[N])
    {
        return items[Below(static_cast<int>(N))];
    }
    QPoint PointIn(const QWidget& widget)
    {
        return {Below(std::max(1, widget.width())), Below(std::max(1, widget.height()))};
    }

private:
    std::mt19937 random_;
};

struct KeyChord
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const KeyChord kChords[] = {
    {Qt::Key_Return, {}},
    {Qt::Key_Enter, {}},
    {Qt::Key_Return, Qt::ShiftModifier},
    {Qt::Key_Tab, {}},
    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Up, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_Left, Qt::ShiftModifier},
    {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier},
    {Qt::Key_Home, {}},
    {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_PageUp, {}},
    {Qt::Key_PageDown, Qt::ShiftModifier},
    {Qt::Key_Escape, {}},
    {Qt::Key_Space, {}},
    {Qt::Key_Insert, {}},
    {Qt::Key_Menu, {}},
    {Qt::Key_F4, Qt::AltModifier},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_Insert, Qt::ShiftModifier},
    {Qt::Key_Delete, Qt::ShiftModifier},
};

// Mostly what records are made of, so that clicks find records now and then.
constexpr std::string_view kTyped = "0123456789012345678901234567890123456789||||....  +-$xXabc";
const char16_t* const kCommitted[] = {u"가", u"월", u"한글", u"😀", u"ก", u"\u3161"};

struct Outcome
{
    QString box; // empty: none
    std::vector<double> bars;

    bool operator==(const Outcome&) const = default;
};

// What a click must give, worked out from the editor's own display lines and the month box.
Outcome ExpectedClick(const std::vector<double>& barsBefore)
{
    Cp949Converter converter;
    const std::int32_t month =
        StrToIntDef(converter.Encode(Utf16View(FrmSub->EdtMonth->text())), -1);
    if (month < 0)
        return {kInputError, barsBefore};
    int records = 0;
    std::vector<double> bars;
    for (const QByteArray& shown : EditorDisplayLines()) {
        const std::string_view line(shown.constData(), std::min<qsizetype>(shown.size(), 4096));
        records += record::IsMonthRecord(line, month) ? 1 : 0;
        if (const std::int32_t value = record::MonthValue(line, month); value > 0)
            bars.push_back(value);
    }
    if (records == 0)
        return {kNoData, {}};
    return {QString(), bars};
}

} // namespace

class TstRandomInput : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }
    void survivesALongRandomRun();

private:
    void CheckMemoAgreesWithEditor();
    void CheckClickOutcome(ModalBoxCloser& boxes);
    void OneEvent(Choice& choice);
    void RestoreClipboard(int event);
};

void TstRandomInput::CheckMemoAgreesWithEditor()
{
    const QList<QByteArray> shown = EditorDisplayLines();
    QCOMPARE(MemoLineCount(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(MemoLine(i), shown.at(i).left(4096));
}

void TstRandomInput::CheckClickOutcome(ModalBoxCloser& boxes)
{
    const Outcome expected = ExpectedClick(BarValues());
    const std::size_t boxesBefore = boxes.seen.size();
    ClickRun();
    Outcome seen{QString(), BarValues()};
    if (boxes.seen.size() > boxesBefore)
        seen.box = boxes.seen.back().text;
    QCOMPARE(boxes.seen.size() - boxesBefore, std::size_t{expected.box.isEmpty() ? 0u : 1u});
    QCOMPARE(seen.box, expected.box);
    QVERIFY(seen.bars == expected.bars);
}

void TstRandomInput::OneEvent(Choice& choice)
{
    QWidget* const targets[] = {FrmMain->mmData, FrmSub->EdtMonth, FrmSub->BtnExec,
                                FrmSub->Chart,   FrmMain,          FrmSub};
    TForm* window = choice.OneIn(2) ? static_cast<TForm*>(FrmMain) : FrmSub;
    const int kind = choice.Below(100);
    if (kind < 40) { // a character typed into whatever has the focus in the window
        QTest::keyClick(window->windowHandle(), kTyped[choice.Below(int{kTyped.size()})]);
    } else if (kind < 45) { // a whole record line, month 1 to 12, and Enter
        const QString line = QStringLiteral("%1..|06|%2|%3| ")
                                 .arg(choice.Below(1000), 3, 10, QLatin1Char('0'))
                                 .arg(1 + choice.Below(12), 2, 10, QLatin1Char('0'))
                                 .arg(choice.Below(100), 2, 10, QLatin1Char('0'));
        for (const QChar c : line)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    } else if (kind < 65) { // a key or chord
        const KeyChord& chord = choice.Of(kChords);
        const bool wipes =
            chord.modifiers != Qt::NoModifier &&
            (chord.key == Qt::Key_A || chord.key == Qt::Key_X || chord.key == Qt::Key_Delete);
        // Select-all and cut would keep the memo small, and Enter or Space on the run button
        // would bring up a box at every turn: let them through now and then only.
        const bool onButton = window->focusWidget() == FrmSub->BtnExec;
        if ((!wipes && !onButton) || choice.OneIn(8))
            QTest::keyClick(window->windowHandle(), chord.key, chord.modifiers);
    } else if (kind < 70) { // text committed by an input method
        if (QWidget* focus = window->focusWidget()) {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf16(choice.Of(kCommitted)));
            QApplication::sendEvent(focus, &commit);
        }
    } else if (kind < 85) { // a click, a double click or a right click somewhere
        QWidget* target = choice.Of(targets);
        if (target == FrmSub->BtnExec && !choice.OneIn(4))
            target = FrmSub->EdtMonth;
        const QPoint at = choice.PointIn(*target);
        const Qt::KeyboardModifiers modifiers =
            choice.OneIn(5) ? Qt::ShiftModifier : Qt::NoModifier;
        switch (choice.Below(4)) {
        case 0:
            QTest::mouseDClick(target, Qt::LeftButton, modifiers, at);
            break;
        case 1:
            QTest::mouseClick(target, Qt::RightButton, modifiers, at);
            break;
        default:
            QTest::mouseClick(target, Qt::LeftButton, modifiers, at);
        }
    } else if (kind < 88) { // the context menu that a right click or the menu key opens
        QWidget* target =
            choice.OneIn(2) ? static_cast<QWidget*>(FrmMain->mmData) : FrmSub->EdtMonth;
        const QPoint at = choice.PointIn(*target);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &menu);
    } else if (kind < 93) { // a drag on the chart: zoom, unzoom or pan
        TChart* chart = FrmSub->Chart;
        const Qt::MouseButton button = choice.OneIn(3) ? Qt::RightButton : Qt::LeftButton;
        QTest::mousePress(chart, button, {}, choice.PointIn(*chart));
        QTest::mouseMove(chart, choice.PointIn(*chart));
        QTest::mouseRelease(chart, button, {}, choice.PointIn(*chart));
    } else if (kind < 95) { // the user turns to the window
        window->activateWindow();
    } else if (kind < 96) { // or resizes it
        window->SetWidth(200 + choice.Below(600));
        window->SetHeight(150 + choice.Below(500));
    } else { // the windows repaint
        QCoreApplication::processEvents();
    }
}

void TstRandomInput::RestoreClipboard(int event)
{
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    if ((event / kCheckEvery) % 2 == 1) {
        if (offered == nullptr || !offered->formats().isEmpty())
            QVERIFY(clipboard_offer::OfferNothing(QClipboard::Clipboard));
    } else if (QGuiApplication::clipboard()->text() != kClipboardText) {
        QGuiApplication::clipboard()->setText(kClipboardText);
    }
}

void TstRandomInput::survivesALongRandomRun()
{
    ModalBoxCloser boxes;
    PopupCloser popups;
    QGuiApplication::clipboard()->setText(kClipboardText);
    Choice choice(kGeneratorState);
    for (int event = 1; event <= kEvents; ++event) {
        OneEvent(choice);
        RestoreClipboard(event);
        if (event % kCheckEvery == 0) {
            CheckMemoAgreesWithEditor();
            if (choice.OneIn(2)) // a month the records may carry, rather than what was typed
                FrmSub->EdtMonth->setText(QString::number(choice.Below(14)));
            CheckClickOutcome(boxes);
            if (QTest::currentTestFailed())
                return;
        }
    }

    QCOMPARE(popups.otherModals, 0);
    for (const SeenBox& box : boxes.seen) { // only the command's own boxes came up
        QCOMPARE(box.objectName, QStringLiteral("messageBox"));
        QVERIFY(box.text == kInputError || box.text == kNoData);
    }
    QVERIFY(FrmMain->isVisible());
    QVERIFY(FrmSub->isVisible());

    ReplaceMemoText(QStringLiteral("001..|06|02|70| \n002..|06|02|50| \n003..|06|02|20| \n"));
    const std::size_t boxesBefore = boxes.seen.size();
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
    QCOMPARE(boxes.seen.size(), boxesBefore);
}

TAPPLICATION_TEST_MAIN(TstRandomInput)
#include "tst_randominput.moc"
