#pragma once

#include "HandlerGuard.h"

#include <QApplication>
#include <QTranslator>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

class TForm;

// The application object. It owns the forms created through CreateForm, and the first of them
// is the main window: closing it ends the program with exit code 0, while closing any other form
// only hides that form.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The start-up step before the first form; the program adds nothing to it.
    void Initialize();

    // Creates a form owned by the application. `reference` is set to the form's storage before
    // its construction starts, so the form's own code may already reach itself through it. The
    // first form created here becomes the main window. If construction fails, the error is
    // reported, the storage freed and `reference` reset to null.
    template <class T> void CreateForm(T*& reference);

    // Shows the main window and runs the event loop until the main window is closed.
    int Run();
    // Ends the event loop; Run returns 0.
    void Terminate();

    TForm* MainForm() const { return mainForm_; }
    // The caption of the standard error box.
    QString Title() const;
    // The standard error box: the message as text, the title as caption, the error icon.
    void ShowException(std::string_view utf8Message);

    // The last net: an exception that escaped an event handler not run through RunGuarded.
    bool notify(QObject* receiver, QEvent* event) override;

    // Bookkeeping of TForm, which registers the forms it is given as owned and unregisters
    // every form it destroys.
    void AddOwnedForm(TForm* form);
    void FormDestroyed(TForm* form);

private:
    void MakeMainFormIfFirst(TForm* form);

    // Qt's own texts (standard buttons, context menus) in the user's language.
    QTranslator qtTranslations_;
    std::vector<TForm*> ownedForms_;
    TForm* mainForm_ = nullptr;
};

// The application object, or null while none exists.
TApplication* Application();

template <class T> void TApplication::CreateForm(T*& reference)
{
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* storage = ::operator new(sizeof(T));
    reference = static_cast<T*>(storage);
    bool constructed = false;
    RunGuarded([&] {
        new (storage) T(this);
        constructed = true;
    });
    if (!constructed) {
        ::operator delete(storage);
        reference = nullptr;
        return;
    }
    MakeMainFormIfFirst(reference);
}
