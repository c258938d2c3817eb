#include "TApplication.h"

#include "PlatformChoice.h"
#include "ProgramIcon.h"
#include "TForm.h"
#include "Utf8Text.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::optional<std::string_view> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

// Runs before Qt opens its platform, which reads QT_QPA_PLATFORM; returns argc untouched.
int& PrepareWindowSystem(int& argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const std::optional<std::string_view> platform =
        ChoosePlatform({Environment("QT_QPA_PLATFORM"), Environment("DISPLAY"),
                        Environment("WAYLAND_DISPLAY"), arguments});
    if (platform)
        qputenv("QT_QPA_PLATFORM",
                QByteArray(platform->data(), static_cast<qsizetype>(platform->size())));
    return argc;
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(PrepareWindowSystem(argc, argv), argv)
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
