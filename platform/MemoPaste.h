#pragma once

#include <chrono>

class QPlainTextEdit;
class QString;

// Puts `text` at the editor's cursor in place of its selection, as one undo step; a line feed,
// a carriage return with a line feed and a carriage return alone each break the line.
//
// A paste that would take longer than `noticeable` (estimated from the pace of its first pieces;
// from about half a second a user takes the program for stuck) goes on in pieces of whole
// lines, the selection first, with the event loop turning between them behind a modal progress
// dialog "붙여넣는 중…": both windows keep painting, and no other input reaches them until the
// paste is done. The dialog has no way to stop the paste.
void PasteText(QPlainTextEdit& editor, const QString& text,
               std::chrono::nanoseconds noticeable = std::chrono::milliseconds(500));
