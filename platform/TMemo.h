#pragma once

#include "FontMapping.h"
#include "TMemoLines.h"

#include <QPlainTextEdit>

// A multi-line edit box: word wrap at the box's width (at a blank where there is one, else
// anywhere), no scroll bars, Enter inserts a line break, Tab moves the focus.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    void SetFont(const TFontSettings& settings);

    // The text's display lines; owned by the memo.
    TMemoLines* const Lines;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
