#include "TForm.h"

#include "FormAccessible.h"
#include "TApplication.h"
#include "Utf8Text.h"

#include <QCloseEvent>
#include <QWindow>

TForm::TForm(TApplication* Owner, const TFormSettings& settings)
    : QWidget(nullptr, Qt::Window), owner_(Owner)
{
    InstallFormAccessibility();
    if (owner_ != nullptr)
        owner_->AddOwnedForm(this);
    setWindowTitle(FromUtf8(settings.Caption));
    setFont(MapFont(settings.Font));
    // Nothing is known of the frame yet: the client area takes the whole outer size for now.
    resize(settings.Width, settings.Height);
    SetFramePosition({settings.Left, settings.Top});
}

TForm::~TForm()
{
    if (TApplication* app = Application())
        app->FormDestroyed(this);
}

int TForm::Left() const
{
    return x(); // a window's x() is its frame's
}

void TForm::SetLeft(int outerLeft)
{
    SetFramePosition({outerLeft, y()});
}

int TForm::Top() const
{
    return y();
}

void TForm::SetTop(int outerTop)
{
    SetFramePosition({x(), outerTop});
}

int TForm::Width() const
{
    return width() + fittedFrame_.left() + fittedFrame_.right();
}

void TForm::SetWidth(int outerWidth)
{
    resize(outerWidth - fittedFrame_.left() - fittedFrame_.right(), height());
}

int TForm::Height() const
{
    return height() + fittedFrame_.top() + fittedFrame_.bottom();
}

void TForm::SetHeight(int outerHeight)
{
    resize(width(), outerHeight - fittedFrame_.top() - fittedFrame_.bottom());
}

QString TForm::Caption() const
{
    return windowTitle();
}

void TForm::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TForm::Show()
{
    show();
    raise();
    activateWindow();
    if (focusWidget() == nullptr)
        FocusFirstControl();
}

WindowHandle TForm::Handle()
{
    return static_cast<QWidget*>(this);
}

void TForm::DoCreate()
{
    if (OnCreate)
        RunGuarded([this] { OnCreate(this); });
}

bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // The window manager's frame shows up with one of these after the window is mapped.
        FitFrameToOuterSize();
        if (event->type() == QEvent::Resize)
            autoScroll_.Update();
        break;
    default:
        break;
    }
    return handled;
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept(); // a closed form is hidden
    TApplication* app = Application();
    if (app != nullptr && app->MainForm() == this)
        app->Terminate();
}

void TForm::FocusFirstControl()
{
    for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) &&
            w->window() == this) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

void TForm::SetFramePosition(QPoint framePosition)
{
    requestedFramePosition_ = framePosition;
    move(framePosition); // a window's position is its frame's, once the frame is known
}

void TForm::FitFrameToOuterSize()
{
    if (!isVisible() ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins frame = CurrentFrameMargins();
    if (frame == fittedFrame_)
        return;
    const QSize outer = size().grownBy(fittedFrame_);
    // A position set after showing but before the window manager framed the window went to the
    // client area, and the manager may still report its own first placement: the first fit
    // puts the frame where it was asked to be. Later fits keep the frame where it is.
    const QPoint framePosition = frameFitted_ ? pos() : requestedFramePosition_;
    fittedFrame_ = frame;
    frameFitted_ = true;
    setGeometry(QRect(framePosition + QPoint(frame.left(), frame.top()), outer.shrunkBy(frame)));
}

QMargins TForm::CurrentFrameMargins() const
{
    const QRect client = geometry();
    const QRect frame = frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}
