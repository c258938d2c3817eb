// The chart window's kinds of controls, the message box and the font substitutes.
#include "FontMapping.h"
#include "MessageBox.h"
#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TestSupport.h"

#include <QDialog>
#include <QGlyphRun>
#include <QLineEdit>
#include <QRawFont>
#include <QTextLayout>

namespace {

constexpr TFormSettings kWindowSettings{0, 0, 400, 200, "Controls", {"MS Shell Dlg 2", -11}};

// A window with an edit box, a button and a second edit box, in this tab order.
struct ControlsWindow
{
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
        button->OnClick = [this](const void*) {
            ++clicks;
        };
        edit->SetText(QStringLiteral("EdtMonth"));
    }

    bool Show()
    {
        form.Show();
        return QTest::qWaitForWindowActive(&form);
    }
};

QPoint CentreInWindow(QWidget& widget)
{
    return widget.mapTo(widget.window(), widget.rect().center());
}

} // namespace

class TstControls : public QObject
{
    Q_OBJECT

private slots:
    void editSelectsAllOnFocus_data();
    void editSelectsAllOnFocus();
    void editTextIsCodePage949();
    void buttonKeys_data();
    void buttonKeys();
    void buttonIsNeverDefaultInDialog();
    void messageBox_data();
    void messageBox();
    void messageBoxIsModalToItsOwnerOnly();
    void fontSubstitutes_data();
    void fontSubstitutes();
};

void TstControls::editSelectsAllOnFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("first activation") << "first activation" << true;
    QTest::newRow("tab") << "tab" << true;
    QTest::newRow("shift+tab") << "shift+tab" << true;
    QTest::newRow("window activated again") << "reactivation" << true;
    QTest::newRow("mouse click") << "click" << false;
}

void TstControls::editSelectsAllOnFocus()
{
    QFETCH(QString, how);
    QFETCH(bool, selectsAll);
    ControlsWindow w;
    QVERIFY(w.Show()); // the edit box, first in tab order, takes the focus
    QVERIFY(w.edit->hasFocus());
    if (how != QLatin1String("first activation")) {
        w.edit->deselect();
        QWidget other;
        if (how == QLatin1String("tab")) {
            w.second->setFocus();
            QTest::keyClick(w.second, Qt::Key_Tab); // wraps round to the first control
        } else if (how == QLatin1String("shift+tab")) {
            w.button->setFocus();
            QTest::keyClick(w.button, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == QLatin1String("reactivation")) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            w.form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.form));
        } else {
            w.button->setFocus();
            QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(60, 10));
        }
    }
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), selectsAll ? QStringLiteral("EdtMonth") : QString());
}

void TstControls::editTextIsCodePage949()
{
    ControlsWindow w;
    w.edit->SetText(QStringLiteral("가1😀"));
    QCOMPARE(QByteArray::fromStdString(w.edit->Text()), QByteArray("\xB0\xA1") + "1?");
    w.edit->SetText(QString());
    QCOMPARE(w.edit->Text(), std::string());
}

void TstControls::buttonKeys_data()
{
    QTest::addColumn<bool>("onButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("clicks");
    const Qt::KeyboardModifiers none;
    QTest::newRow("enter on the button") << true << int(Qt::Key_Return) << none << 1;
    QTest::newRow("keypad enter on the button")
        << true << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
    QTest::newRow("space on the button") << true << int(Qt::Key_Space) << none << 1;
    QTest::newRow("shift+enter on the button")
        << true << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
    QTest::newRow("ctrl+enter on the button")
        << true << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("alt+enter on the button")
        << true << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
    QTest::newRow("esc on the button") << true << int(Qt::Key_Escape) << none << 0;
    QTest::newRow("enter in the edit box") << false << int(Qt::Key_Return) << none << 0;
}

void TstControls::buttonKeys()
{
    QFETCH(bool, onButton);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, clicks);
    ControlsWindow w;
    QVERIFY(w.Show());
    QWidget* target = onButton ? static_cast<QWidget*>(w.button) : w.edit;
    target->setFocus();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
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
    button->setFocus();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(clicks, 0);
    QVERIFY(dialog.isVisible());
}

void TstControls::messageBox_data()
{
    QTest::addColumn<uint>("style");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("error, OK") << 0x10u << int(QMessageBox::Critical)
                               << QMessageBox::StandardButtons(QMessageBox::Ok)
                               << int(QMessageBox::Ok) << 1;
    QTest::newRow("question, yes/no")
        << 0x24u << int(QMessageBox::Question)
        << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
        << 7;
    QTest::newRow("warning, OK/cancel")
        << 0x31u << int(QMessageBox::Warning)
        << QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel)
        << int(QMessageBox::Cancel) << 2;
}

void TstControls::messageBox()
{
    QFETCH(uint, style);
    QFETCH(int, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(int, press);
    QFETCH(int, result);
    ControlsWindow w;
    QVERIFY(w.Show());
    ModalBoxCloser closer;
    closer.whileUp = [&](QMessageBox& box) {
        box.button(static_cast<QMessageBox::StandardButton>(press))->click();
    };
    QCOMPARE(MessageBox(w.form.Handle(), "입력오류입당", "오류", style), result);
    QCOMPARE(closer.seen.size(), 1u);
    const SeenBox& box = closer.seen.front();
    QCOMPARE(box.objectName, QStringLiteral("messageBox"));
    QCOMPARE(box.text, QStringLiteral("입력오류입당"));
    QCOMPARE(box.caption, QStringLiteral("오류"));
    QCOMPARE(int(box.icon), icon);
    QCOMPARE(box.buttons, buttons);
}

void TstControls::messageBoxIsModalToItsOwnerOnly()
{
    ControlsWindow owner;
    ControlsWindow other;
    other.form.move(450, 0);
    QVERIFY(owner.Show());
    QVERIFY(other.Show());
    ModalBoxCloser closer;
    closer.whileUp = [&](QMessageBox&) {
        // Real clicks through the window system, which refuses input to blocked windows.
        QTest::mouseClick(other.form.windowHandle(), Qt::LeftButton, {},
                          CentreInWindow(*other.button));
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

void TstControls::fontSubstitutes_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("latinFamily");  // empty: the system's UI face, whatever it is
    QTest::addColumn<QString>("hangulFamily"); // empty: Hangul not checked
    QTest::newRow("memo face") << QStringLiteral("굴림체") << -13
                               << QStringLiteral("NanumGothicCoding")
                               << QStringLiteral("NanumGothicCoding");
    QTest::newRow("dialog face") << QStringLiteral("MS Shell Dlg 2") << -11 << QString()
                                 << QStringLiteral("any");
    QTest::newRow("chart face") << QStringLiteral("Arial") << -11
                                << QStringLiteral("Liberation Sans") << QString();
}

void TstControls::fontSubstitutes()
{
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(QString, latinFamily);
    QFETCH(QString, hangulFamily);
    const QByteArray name = face.toUtf8();
    const QFont font = MapFont({std::string_view(name.constData(), name.size()), height});
    QCOMPARE(font.pixelSize(), -height);
    const QFontInfo info(font);
    if (!latinFamily.isEmpty())
        QCOMPARE(info.family(), latinFamily);
    if (!hangulFamily.isEmpty()) {
        // The glyphs that draw a syllable come from a face that has it.
        QTextLayout layout(QStringLiteral("가"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs.front().rawFont().supportsCharacter(QChar(0xAC00)));
        if (hangulFamily != QLatin1String("any"))
            QCOMPARE(runs.front().rawFont().familyName(), hangulFamily);
    }
    QCOMPARE(QFontInfo(MapFont({"Arial", -11})).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(MapFont({"Arial", -11}).pixelSize(), 11);
}

TAPPLICATION_TEST_MAIN(TstControls)
#include "tst_controls.moc"
