/*
 * Polls with a timer for an active modal message box, which works because such a box runs an event
 * loop while it is up. A box found is recorded, handed to the test's hook and then closed. RunWith
 * queues its step before entering the application's loop, since Run blocks.
 */
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxCloser::ModalBoxCloser()
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalBoxCloser::CloseShownBox);
    timer_.start();
}

void ModalBoxCloser::CloseShownBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box->buttons().isEmpty())
        return;
    seen.push_back({box->objectName(), box->text(), box->windowTitle(), box->icon(),
                    box->standardButtons(), box->windowModality(), box->parentWidget()});
    // Becomes null if the hook deletes the box, so the check below never touches a dead object.
    QPointer<QMessageBox> stillThere(box);
    if (whileUp)
        whileUp(*box);
    if (stillThere && box->isVisible()) // unless the test closed it already
        box->buttons().first()->click();
}

int RunWith(std::function<void()> whileRunning)
{
    QTimer::singleShot(0, Application(), std::move(whileRunning));
    return Application()->Run();
}
