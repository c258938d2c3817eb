#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

class QEvent;
class QWidget;

// What becomes of the user's input while a long edit goes on. What is typed (keys, and what an
// input method commits), sent to any of the program's widgets, is held back and kept in order,
// to be handed to the widget that had the focus when the edit began once it is over: a user
// who types on while a paste goes in loses nothing. What the pointer does (clicks, context
// menus, drags and drops) is refused, but in the edit's own dialog.
//
// No window is modal meanwhile: Qt throws away the keys that reach a window a modal one blocks,
// as they do until the window manager has given the dialog the focus.
class LongEditInput final : public QObject
{
public:
    // From now on until destroyed, keeps the typed input meant for `target` and refuses the
    // pointer's input to every window but `dialog`.
    LongEditInput(QWidget* target, const QWidget* dialog);
    ~LongEditInput() override;

    // The widget the kept input goes to; null once it is gone.
    QWidget* Target() const { return target_; }
    // Takes the input kept so far, oldest first.
    std::deque<std::unique_ptr<QEvent>> Take();
    // Keeps `earlier` before anything kept so far: input that waited for an edit before this one.
    void KeepFirst(std::deque<std::unique_ptr<QEvent>> earlier);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> target_;
    QPointer<const QWidget> dialog_;
    std::deque<std::unique_ptr<QEvent>> kept_;
};
