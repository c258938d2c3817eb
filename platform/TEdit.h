#pragma once

#include "Cp949Converter.h"

#include <QLineEdit>
#include <string>

// A single-line edit box. Its whole text is selected whenever it takes the focus other than by
// a left mouse click (Tab, Shift+Tab, window activation), so typing replaces it.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);

    // The text as code page 949 bytes; a character the code page lacks reads as one '?'.
    std::string Text();
    void SetText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    Cp949Converter converter_;
};
