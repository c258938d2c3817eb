#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

class QEvent;
class QWidget;

// Keeps what the user types while a long edit goes on: the keys and what an input method
// commits, sent to any of the program's widgets (the progress dialog has the focus then), are
// held back from them and kept in order, to be handed to the widget that had the focus when the
// edit began once it is over. A user who types on while a paste goes in loses nothing.
class TypeAhead final : public QObject
{
public:
    // From now on until destroyed, keeps the typed input meant for `target`.
    explicit TypeAhead(QWidget* target);
    ~TypeAhead() override;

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
    std::deque<std::unique_ptr<QEvent>> kept_;
};
