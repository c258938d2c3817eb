#include "TApplication.h"

#include "ProgramIcon.h"
#include "TForm.h"
#include "Utf8Text.h"
#include "WindowSystemChoice.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Runs before Qt opens its platform, which reads QT_QPA_PLATFORM; returns argc untouched.
int& ChooseWindowSystem(int& argc, char** argv)
{
    PrepareWindowSystem(argc, argv);
    return argc;
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(ChooseWindowSystem(argc, argv), argv)
{
    // Only the main window's closing ends the program, whatever other windows are left.
    setQuitOnLastWindowClosed(false);
    // Lets the desktop match the windows to the installed menu entry and its icon.
    setDesktopFileName(QStringLiteral(MONTHCHART_APP_ID));
    // Every window without an icon of its own shows this one, as task bars and window lists do.
    setWindowIcon(ProgramIcon());
    // The program's own texts never change; Qt's texts beside them (the buttons of the boxes,
    // the edit controls' context menus) follow the system's language when Qt's translations
    // are installed, and stay English otherwise.
    if (qtTranslations_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTranslations_);
}

TApplication::~TApplication()
{
    // The forms go before QApplication itself, newest first, as they may refer to older ones.
    while (!ownedForms_.empty())
        delete ownedForms_.back(); // unregisters itself
}

void TApplication::Initialize() {}

int TApplication::Run()
{
    if (mainForm_ == nullptr)
        return 0;
    mainForm_->Show();
    return exec();
}

void TApplication::Terminate()
{
    exit(0);
}

QString TApplication::Title() const
{
    return applicationDisplayName();
}

void TApplication::ShowException(std::string_view utf8Message)
{
    QMessageBox box(QMessageBox::Critical, Title(), FromUtf8(utf8Message), QMessageBox::Ok,
                    activeWindow());
    box.setObjectName(QStringLiteral("exceptionBox"));
    box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("Unknown exception");
    }
    return false;
}

void TApplication::AddOwnedForm(TForm* form)
{
    ownedForms_.push_back(form);
}

void TApplication::FormDestroyed(TForm* form)
{
    std::erase(ownedForms_, form);
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::MakeMainFormIfFirst(TForm* form)
{
    if (mainForm_ == nullptr)
        mainForm_ = form;
}

TApplication* Application()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}
