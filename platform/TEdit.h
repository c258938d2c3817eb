#pragma once

#include "Cp949Converter.h"

#include <QClipboard>
#include <QLineEdit>
#include <string>

// A single-line edit box. Its whole text is selected whenever it takes the focus other than by
// a left mouse click (Tab, Shift+Tab, window activation), so typing replaces it. Text that comes
// from outside (a paste by key, middle click or menu, a drop, an input method's commit) goes in
// up to its first line break, as into any single-line box: a box holding a whole pasted memo
// would re-lay it out at every key.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    // The most characters the box holds; what comes in beyond is cut off.
    static constexpr int kMaxLength = 32'767;

    explicit TEdit(QWidget* parent);

    // The text as code page 949 bytes; a character the code page lacks reads as one '?'.
    std::string Text();
    void SetText(const QString& text);

    // `text` up to its first line break (line feed, carriage return, line or paragraph
    // separator).
    static QString FirstLine(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void PasteFrom(QClipboard::Mode mode);
    void SeparateUndoStep();

    Cp949Converter converter_;
};
