#include "TForm.h"

#include "FormAccessible.h"
#include "FramePlacement.h"
#include "TApplication.h"
#include "Utf8Text.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <cmath>

TForm::TForm(TApplication* Owner, const TFormSettings& settings)
    : QWidget(nullptr, Qt::Window), owner_(Owner),
      outer_(settings.Left, settings.Top, settings.Width, settings.Height),
      framesReported_(FrameExtents::Reported())
{
    InstallFormAccessibility();
    if (owner_ != nullptr)
        owner_->AddOwnedForm(this);
    setWindowTitle(FromUtf8(settings.Caption));
    setFont(MapFont(settings.Font));
    // Nothing is known of the frame yet: the client area takes the whole outer size for now.
    resize(settings.Width, settings.Height);
    if (framesReported_)
        setGeometry(outer_); // the position of the client area: the frame is placed later
    else
        SetFramePosition({settings.Left, settings.Top});
}

TForm::~TForm()
{
    placement_.reset();
    if (TApplication* app = Application())
        app->FormDestroyed(this);
}

int TForm::Left() const
{
    return Outer().left();
}

void TForm::SetLeft(int outerLeft)
{
    QRect outer = Outer();
    outer.moveLeft(outerLeft);
    SetOuter(outer);
}

int TForm::Top() const
{
    return Outer().top();
}

void TForm::SetTop(int outerTop)
{
    QRect outer = Outer();
    outer.moveTop(outerTop);
    SetOuter(outer);
}

int TForm::Width() const
{
    return Outer().width();
}

void TForm::SetWidth(int outerWidth)
{
    QRect outer = Outer();
    outer.setWidth(outerWidth);
    SetOuter(outer);
}

int TForm::Height() const
{
    return Outer().height();
}

void TForm::SetHeight(int outerHeight)
{
    QRect outer = Outer();
    outer.setHeight(outerHeight);
    SetOuter(outer);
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
        if (framesReported_) {
            if (event->type() == QEvent::Show)
                WatchFrame();
        } else {
            // The window manager's frame shows up with one of these after the window is mapped.
            FitFrameToOuterSize();
        }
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

void TForm::SetOuter(const QRect& outer)
{
    outer_ = outer;
    if (placement_) {
        placement_->PlaceFrame(ToDevicePixels(outer_));
    } else if (framesReported_) {
        setGeometry(outer_); // placed for its frame once shown
    } else {
        resize(outer.size().shrunkBy(fittedFrame_));
        SetFramePosition(outer.topLeft());
    }
}

QRect TForm::Outer() const
{
    if (placement_ && placement_->UserPlaced()) {
        const QRect device = placement_->Frame();
        const qreal ratio = devicePixelRatioF();
        const auto logical = [ratio](int v) {
            return static_cast<int>(std::lround(v / ratio));
        };
        return {logical(device.left()), logical(device.top()), logical(device.width()),
                logical(device.height())};
    }
    if (framesReported_)
        return outer_;
    return {x(), y(), width() + fittedFrame_.left() + fittedFrame_.right(),
            height() + fittedFrame_.top() + fittedFrame_.bottom()};
}

void TForm::WatchFrame()
{
    if (placement_)
        return;
    auto placement = std::make_unique<FramePlacement>();
    std::unique_ptr<FrameExtents> extents =
        FrameExtents::Watch(this, [this, p = placement.get()](FrameExtents::Change change) {
            p->Changed(change);
            // A window another program destroyed ends as if closed: the data window's end
            // ends the program, however it comes, rather than leave it running unseen.
            if (change == FrameExtents::Change::Destroyed)
                QTimer::singleShot(0, this, [this] { close(); });
        });
    if (!extents)
        return;
    placement->Attach(std::move(extents));
    placement_ = std::move(placement);
    placement_->PlaceFrame(ToDevicePixels(outer_));
}

// Each of the outer frame's left, top, width and height scaled on its own and rounded to the
// nearest pixel, halves away from zero, as the stored settings scale.
QRect TForm::ToDevicePixels(const QRect& logical) const
{
    const qreal ratio = devicePixelRatioF();
    const auto device = [ratio](int v) {
        return static_cast<int>(std::lround(v * ratio));
    };
    return {device(logical.left()), device(logical.top()), device(logical.width()),
            device(logical.height())};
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
