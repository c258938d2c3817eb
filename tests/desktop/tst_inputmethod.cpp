// Hangul typed through an input method: the composition the input method shows while a syllable
// is being built is not text yet; what it commits reaches the month box's text and the memo's
// lines, as code page 949 bytes, and the month chart command.
#include "ProgramWindows.h"
#include "TBarSeries.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <string>
#include <string_view>

namespace {

using namespace program_windows;

enum class Target
{
    MonthBox,
    Memo
};

QWidget* Widget(Target target)
{
    return target == Target::MonthBox ? static_cast<QWidget*>(FrmSub->EdtMonth) : FrmMain->mmData;
}

// What the program reads of the text typed: the month box's text, or the memo's line after
// the seven initial ones, where the caret is put.
QByteArray TypedText(Target target)
{
    if (target == Target::MonthBox)
        return QByteArray::fromStdString(FrmSub->EdtMonth->Text());
    return MemoLine(7);
}

void FocusForTyping(Target target)
{
    QWidget* widget = Widget(target);
    widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    if (target == Target::Memo)
        FrmMain->mmData->moveCursor(QTextCursor::End);
}

// What an input method sends while a syllable is being composed: the text it shows underlined.
void Compose(QWidget* widget, const QString& preedit)
{
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    const QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1, QVariant()},
        {QInputMethodEvent::TextFormat, 0, static_cast<int>(preedit.size()), underline}};
    QInputMethodEvent event(preedit, attributes);
    QCoreApplication::sendEvent(widget, &event);
}

// What it sends when the syllable is done: the composition goes, the text comes.
void Commit(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

Q_DECLARE_METATYPE(Target)

class TstInputMethod : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inputMethodStaysOn_data();
    void inputMethodStaysOn();
    void committedTextIsRead_data();
    void committedTextIsRead();
    void compositionInsideAWrappedLine();
    void monthCommittedByInputMethodRunsTheCommand();

private:
    void AddTargets();
};

void TstInputMethod::init()
{
    QVERIFY(Open());
}

void TstInputMethod::cleanup()
{
    Close();
}

void TstInputMethod::AddTargets()
{
    QTest::addColumn<Target>("target");
    QTest::newRow("month box") << Target::MonthBox;
    QTest::newRow("memo") << Target::Memo;
}

void TstInputMethod::inputMethodStaysOn_data()
{
    AddTargets();
}

void TstInputMethod::inputMethodStaysOn()
{
    QFETCH(Target, target);
    QWidget* widget = Widget(target);
    FocusForTyping(target);
    QVERIFY(widget->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(widget->inputMethodQuery(Qt::ImEnabled).toBool());
    // A box that asked for Latin letters or digits only would keep a Hangul input method off.
    const auto hints = static_cast<Qt::InputMethodHints>(widget->inputMethodHints());
    QVERIFY(!(hints & (Qt::ImhLatinOnly | Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly |
                       Qt::ImhSensitiveData | Qt::ImhHiddenText)));
}

void TstInputMethod::committedTextIsRead_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QStringList>("compositions");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& [name, target] :
         {std::pair{"month box", Target::MonthBox}, std::pair{"memo", Target::Memo}}) {
        QTest::addRow("%s: 가 composed from ㄱ", name)
            << target << QStringList{QStringLiteral("ㄱ"), QStringLiteral("가")}
            << QStringLiteral("가") << QByteArray("\xB0\xA1");
        QTest::addRow("%s: 한글 committed at once", name)
            << target
            << QStringList{QStringLiteral("한"), QStringLiteral("ㄱ"), QStringLiteral("글")}
            << QStringLiteral("한글") << QByteArray("\xC7\xD1\xB1\xDB");
    }
}

void TstInputMethod::committedTextIsRead()
{
    QFETCH(Target, target);
    QFETCH(QStringList, compositions);
    QFETCH(QString, commit);
    QFETCH(QByteArray, bytes);
    QWidget* widget = Widget(target);
    FocusForTyping(target);
    const std::int32_t linesBefore = FrmMain->mmData->Lines->Count();

    for (const QString& composition : compositions) {
        Compose(widget, composition);
        QCOMPARE(TypedText(target), QByteArray()); // shown, not yet typed
        QCOMPARE(FrmMain->mmData->Lines->Count(), linesBefore);
    }
    Commit(widget, commit);
    QCOMPARE(TypedText(target), bytes);
    QCOMPARE(FrmMain->mmData->Lines->Count(), linesBefore + (target == Target::Memo ? 1 : 0));
}

void TstInputMethod::compositionInsideAWrappedLine()
{
    TMemo* memo = FrmMain->mmData;
    TMemoLines& lines = *memo->Lines;
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("abcdefg%1 ").arg(i);
    lines.SetText(text);
    QVERIFY2(lines.Count() >= 3, "the line must wrap");
    const QByteArray committed = MemoLinesJoined();
    FocusForTyping(Target::Memo);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(5); // in the first display line, so every later one would shift
    memo->setTextCursor(cursor);

    // While a syllable is composed the display lines wrap around it, but they hold only
    // committed text: none of it goes missing or is read twice, and as every word fits on a
    // line, each display line still breaks after a blank.
    Compose(memo, QStringLiteral("가나다라마바사"));
    memo->resize(memo->width() - 40, memo->height()); // lays every line out anew
    QCOMPARE(MemoLinesJoined(), committed);
    QVERIFY(lines.Count() >= 3);
    for (int i = 0; i + 1 < lines.Count(); ++i)
        QVERIFY2(lines.Get(i).ends_with(' '), std::string(lines.Get(i)).c_str());

    Commit(memo, QStringLiteral("가"));
    QCOMPARE(MemoLinesJoined(), committed.first(5) + "\xB0\xA1" + committed.sliced(5));
}

void TstInputMethod::monthCommittedByInputMethodRunsTheCommand()
{
    FocusForTyping(Target::MonthBox);
    Compose(FrmSub->EdtMonth, QStringLiteral("2"));
    Commit(FrmSub->EdtMonth, QStringLiteral("2"));
    ClickRun();
    QCOMPARE(FrmSub->Series1->Count(), 3);
    QCOMPARE(FrmSub->Series1->YValue(0), 70.0);
}

TAPPLICATION_TEST_MAIN(TstInputMethod)
#include "tst_inputmethod.moc"
