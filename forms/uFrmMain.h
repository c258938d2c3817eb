#pragma once

#include "TForm.h"
#include "TMemo.h"

// The data window: the memo whose display lines are the record lines.
class TFrmMain final : public TForm
{
    Q_OBJECT

public:
    explicit TFrmMain(TApplication* Owner);

    TMemo* mmData;

    // Moves the window to the screen's top left corner, creates and shows the chart window and
    // places it 4 pixels to the right of this window, level with its top.
    void FormCreate(const void* Sender);
};

// Set by TApplication::CreateForm before the data window's construction starts.
extern TFrmMain* FrmMain;
