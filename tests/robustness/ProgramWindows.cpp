/*
 * Opens the program's two real windows and operates them for the robustness tests. Open must
 * succeed before any other helper is used, since they all go through the global FrmMain and
 * FrmSub, and Close ends the round. Text enters the memo by four routes, through its Lines, the
 * clipboard, the editor or single keys, and results are read back as code page bytes and bar
 * values.
 */
#include "ProgramWindows.h"

#include "Cp949Converter.h"
#include "TApplication.h"
#include "TBarSeries.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "Utf16View.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace program_windows {

bool Open()
{
    Application()->CreateForm(FrmMain);
    // Only FrmMain is requested above, yet both windows must exist by now; the waits below need
    // the second one shown as well.
    if (FrmMain == nullptr || FrmSub == nullptr)
        return false;
    FrmMain->Show();
    return QTest::qWaitForWindowExposed(FrmMain) && QTest::qWaitForWindowExposed(FrmSub);
}

// Resetting the pointers keeps the check in the next Open from passing on a deleted window.
// Deleting null does nothing, so this also works after a failed Open.
void Close()
{
    delete FrmSub;
    FrmSub = nullptr;
    delete FrmMain;
    FrmMain = nullptr;
}

void ReplaceMemoText(const QString& text)
{
    FrmMain->mmData->Lines->SetText(text);
}

// Sends a real Ctrl+V and so takes the editor's own paste path; the previous clipboard content is
// replaced.
void PasteAtMemoEnd(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    TMemo* memo = FrmMain->mmData;
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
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
    // Copies by explicit length, so a NUL byte inside a line survives and the result does not
    // depend on the view.
    return {line.data(), static_cast<qsizetype>(line.size())};
}

// Builds the lines from the editor's layout, wrapped rows included, without asking the memo's
// Lines, which gives a second source to compare with.
QList<QByteArray> EditorDisplayLines()
{
    QTextDocument* document = FrmMain->mmData->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    Cp949Converter converter;
    QList<QByteArray> lines;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block); // lays the block out if it is not
        const QTextLayout* blockLayout = block.layout();
        const QString text = block.text();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            QStringView part = QStringView(text).mid(line.textStart(), line.textLength());
            if (part.endsWith(QChar::LineSeparator)) // ends its line like a break, not part of it
                part.chop(1);
            lines << QByteArray::fromStdString(converter.Encode(Utf16View(part)));
        }
    }
    // A final break ends the last line and opens no new one: "a" and a break give one line. Only
    // one empty line is dropped, so a second break still counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void RunMonth(const QString& month)
{
    FrmSub->EdtMonth->clear();
    FrmSub->EdtMonth->insert(month);
    ClickRun();
}

// If the month leads to an error box, something must already be in place to answer it, as
// ModalBoxCloser is in the tests.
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
