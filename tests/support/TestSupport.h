#pragma once

// Helpers shared by the widget tests: message boxes seen and closed, the event loop run with a
// step inside it, and a Qt Test main with the program's application object.

#include "TApplication.h"

#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

// What a test sees of a message box while it is up.
struct SeenBox
{
    QString objectName;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QPointer<QWidget> parent;
};

// Closes every modal message box as soon as it is up (through its first button), after letting
// the test look at it; records what each box showed.
class ModalBoxCloser : public QObject
{
public:
    ModalBoxCloser();

    // Runs while the box is up, before it is closed.
    std::function<void(QMessageBox&)> whileUp;
    std::vector<SeenBox> seen;

private:
    void CloseShownBox();

    QTimer timer_;
};

// Runs the application's event loop (Application()->Run()) with `whileRunning` called once it
// runs; returns Run's result.
int RunWith(std::function<void()> whileRunning);

// A Qt Test main with the program's application object instead of a plain QApplication.
#define TAPPLICATION_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        app.Initialize();                                                                          \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
