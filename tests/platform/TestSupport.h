#pragma once

// Helpers shared by the widget tests of the platform layer and the forms.

#include "TApplication.h"

#include <QAbstractButton>
#include <QApplication>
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
    // Runs while the box is up, before it is closed.
    std::function<void(QMessageBox&)> whileUp;
    std::vector<SeenBox> seen;

    ModalBoxCloser()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalBoxCloser::CloseShownBox);
        timer_.start();
    }

private:
    void CloseShownBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->buttons().isEmpty())
            return;
        seen.push_back({box->objectName(), box->text(), box->windowTitle(), box->icon(),
                        box->standardButtons(), box->windowModality(), box->parentWidget()});
        QPointer<QMessageBox> stillThere(box);
        if (whileUp)
            whileUp(*box);
        if (stillThere && box->isVisible()) // unless the test closed it already
            box->buttons().first()->click();
    }

    QTimer timer_;
};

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
