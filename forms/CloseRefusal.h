#pragma once

#include <QObject>

class TMemo;

// While the memo's long edit goes on, no window of the program closes: the program must not end
// with half of the user's text put in, neither by the window manager's close requests nor by
// closes from inside the program.
class CloseRefusal final : public QObject
{
public:
    // Watches `memo`'s long edits; owned by `parent`.
    CloseRefusal(TMemo& memo, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
