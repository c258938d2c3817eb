/*
 * Runs one of three start-up scenarios in the current process and ends it once both windows are on
 * screen. Each entry point constructs its application object, gets two windows shown, hands them
 * to a shared polling timer and enters the event loop. The order matters: the timer becomes a
 * child of the application, and it is what ends the loop.
 */
#include "StartUpChild.h"

#include "FontMapping.h"
#include "TApplication.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

namespace startup_child {

namespace {

// A visible widget can still be waiting for its first expose, and its window handle is null until
// the native window exists, hence the separate tests.
bool IsExposed(const QWidget* window)
{
    return window != nullptr && window->isVisible() && window->windowHandle() != nullptr &&
           window->windowHandle()->isExposed();
}

// A zero timer fires once the loop has handled what was posted before it; it re-arms until
// both windows are exposed, then reports and quits.
void QuitOnceShown(const QWidget* first, const QWidget* second, int readyFd)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, first, second, readyFd] {
        if (!IsExposed(first) || !IsExposed(second))
            return;
        timer->stop();
        const char ready = 'r';
        // A failed write, as with a descriptor of -1, is ignored and the child still quits.
        [[maybe_unused]] const ssize_t written = ::write(readyFd, &ready, 1);
        QCoreApplication::quit();
    });
    timer->start();
}

} // namespace

int RunProgram(int argc, char** argv, int readyFd)
{
    TApplication app(argc, argv);
    app.Initialize();
    app.CreateForm(FrmMain);
    // Both pointers are copied here, so this must follow CreateForm: one that was still null would
    // never count as exposed and the loop would not quit.
    QuitOnceShown(FrmMain, FrmSub, readyFd);
    return app.Run();
}

int RunMinimal(int argc, char** argv, int readyFd)
{
    QApplication app(argc, argv);
    // Declared after the application object, so that both widgets are destroyed before it.
    QWidget first;
    QWidget second;
    first.resize(346, 409);
    second.resize(574, 414);
    second.show();
    first.show();
    QuitOnceShown(&first, &second, readyFd);
    return app.exec();
}

int RunPlainTexts(int argc, char** argv, int readyFd)
{
    QApplication app(argc, argv);
    QWidget first;
    QWidget second;
    first.resize(346, 409);
    second.resize(574, 414);
    const QFont windowFont = MapFont({"MS Shell Dlg 2", -11});
    first.setFont(windowFont);
    second.setFont(windowFont);
    // Each control is owned by the window it is built on, which deletes it on leaving scope.
    auto* memo = new QPlainTextEdit(&first);
    memo->setGeometry(32, 40, 265, 289);
    memo->setFont(MapFont({"굴림체", -13}));
    memo->setPlainText(QStringLiteral("001..|06|01|10| \n002..|06|02|70| \n003..|06|02|50| \n"
                                      "004..|06|02|20| \n005..|06|05|30| \n006..|06|08|20| \n"
                                      "1234567890123\n"));
    (new QLineEdit(&second))->setGeometry(16, 8, 121, 21);
    (new QPushButton(QStringLiteral("실행"), &second))->setGeometry(144, 8, 75, 25);
    auto* title = new QLabel(QStringLiteral("TChart"), &second);
    title->setFont(MapFont({"Arial", -11}));
    title->setGeometry(16, 104, 537, 250);
    second.show();
    first.show();
    QuitOnceShown(&first, &second, readyFd);
    return app.exec();
}

} // namespace startup_child
