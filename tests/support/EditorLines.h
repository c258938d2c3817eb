#pragma once

#include <QByteArray>
#include <QList>

class QPlainTextEdit;

// The display lines of the editor's own layout of its whole text, without the empty one after a
// final line break, each as code page 949 bytes and not cut: what the editor shows. A line
// separator ends its display line as a line break does and is not part of it.
QList<QByteArray> EditorDisplayLines(const QPlainTextEdit& editor);
