/*
 * Drives both windows through the shared pointers FrmMain and FrmSub, which Create checks and
 * Close resets to null. The memo, month and chart functions dereference them, so a successful
 * Create or Open comes first. Text enters the memo by clipboard, edit or key events; RunMonth
 * fills the month box and clicks the button, and BarValues then reads the chart's first series.
 */
#include "ProgramWindows.h"

#include "EditorLines.h"
#include "MemoPaste.h"
#include "TApplication.h"
#include "TBarSeries.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TMemo_p.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace program_windows {

bool Create()
{
    Application()->CreateForm(FrmMain);
    return FrmMain != nullptr && FrmSub != nullptr;
}

bool Open()
{
    if (!Create())
        return false;
    FrmMain->Show();
    return QTest::qWaitForWindowExposed(FrmMain) && QTest::qWaitForWindowExposed(FrmSub);
}

void Close()
{
    // Deleting a null pointer does nothing, so this also works when only one window was created.
    delete FrmSub;
    FrmSub = nullptr;
    delete FrmMain;
    FrmMain = nullptr;
}

void ReplaceMemoText(const QString& text)
{
    FrmMain->mmData->Lines->SetText(text);
}

void PasteAtMemoEnd(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    TMemo* memo = FrmMain->mmData;
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    WaitForPaste();
}

bool WaitForPaste()
{
    // qWaitFor keeps processing events between checks, which lets the paste go on; with none
    // running it returns true at once.
    return QTest::qWaitFor([] { return !TMemoPrivate::Paste(*FrmMain->mmData).Running(); },
                           120'000);
}

void InsertAtMemoEnd(const QString& text)
{
    TMemo* memo = FrmMain->mmData;
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(text);
}

void TypeAtMemoEnd(const QString& text)
{
    TMemo* memo = FrmMain->mmData;
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, text);
}

int MemoLineCount()
{
    return FrmMain->mmData->Lines->Count();
}

QByteArray MemoLine(int index)
{
    const std::string_view line = FrmMain->mmData->Lines->Get(index);
    // Copies the bytes, so the result does not depend on the memo's storage.
    return {line.data(), static_cast<qsizetype>(line.size())};
}

QByteArray MemoLinesJoined()
{
    QByteArray joined;
    const int count = MemoLineCount();
    // Nothing is put between lines: "ab" and "c" give "abc".
    for (int i = 0; i < count; ++i)
        joined += MemoLine(i);
    return joined;
}

QList<QByteArray> EditorDisplayLines()
{
    return ::EditorDisplayLines(*FrmMain->mmData);
}

void RunMonth(const QString& month)
{
    TEdit* box = FrmSub->EdtMonth;
    box->clear();
    for (const QChar c : month) {
        // For "3월", '3' (0x33) is typed as a key, while '월' (0xC6D4) has no Latin-1 code and is
        // inserted directly.
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            box->insert(c);
    }
    ClickRun();
}

void ClickRun()
{
    QTest::mouseClick(FrmSub->BtnExec, Qt::LeftButton);
}

std::vector<double> BarValues()
{
    std::vector<double> values;
    const TBarSeries* series = FrmSub->Chart->Series(0);
    for (int i = 0; i < series->Count(); ++i)
        values.push_back(series->YValue(i));
    return values;
}

} // namespace program_windows
