#pragma once

// The program's two windows as its entry creates them, driven through their real widgets by the
// tests of the windows, of the desktop and of bad input. Each test function opens them afresh
// and closes them again.

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace program_windows {

// Creates the data window through the application object, which creates, shows and places the
// chart window; the data window is not shown yet. False if either window is missing.
bool Create();
// Creates both windows, shows the data window and waits until both windows are exposed.
bool Open();
// Destroys both windows and clears the two window references.
void Close();

// Replaces the memo's whole text, as the program itself sets its initial lines.
void ReplaceMemoText(const QString& text);
// Puts `text` on the clipboard and pastes it at the end of the memo with Ctrl+V, and waits until
// the paste is in.
void PasteAtMemoEnd(const QString& text);
// Waits until a long paste that went on from the event loop is in; false after two minutes.
bool WaitForPaste();
// Moves the memo's cursor to the end and inserts `text` there as one edit, as a paste does.
void InsertAtMemoEnd(const QString& text);
// Gives the memo the focus, moves its cursor to the end and types `text` key by key.
void TypeAtMemoEnd(const QString& text);

// The month chart command's view of the memo: its line count, one line as bytes, and every
// line one after the other.
int MemoLineCount();
QByteArray MemoLine(int index);
QByteArray MemoLinesJoined();
// The display lines of the editor's own layout of the memo (see EditorLines.h).
QList<QByteArray> EditorDisplayLines();

// Replaces the month box's text by `month`, typing it key by key where a key gives the
// character and taking the rest as an input method commits it, then clicks the run button.
void RunMonth(const QString& month);
// Clicks the run button with the mouse, leaving the month box as it is.
void ClickRun();
// The bars' values, in order.
std::vector<double> BarValues();

} // namespace program_windows
