#pragma once

#include "CoreTypes.h"
#include "FontMapping.h"
#include "FormAutoScroll.h"
#include "TNotifyEvent.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string_view>

class FramePlacement;
class TApplication;

// What a form stores for its window, applied when it is created. Positions and sizes are those
// of the outer frame, title bar and border included.
struct TFormSettings
{
    int Left;
    int Top;
    int Width;
    int Height;
    std::string_view Caption; // UTF-8
    TFontSettings Font;
};

// A top-level window with a resizable frame. A concrete form builds its controls in its
// constructor, sets OnCreate and ends the constructor with DoCreate(), so that the create handler
// runs once the whole form exists.
//
// Left, Top, Width and Height are the outer frame's. Until the window manager has reported the
// frame, the client area has the stored outer size; once the frame is known, the client area is
// shrunk by it, so the outer size comes out as stored. Where the window manager reports its
// frames (X11), the window is placed again at each new frame, until the user moves or resizes
// it: the frame stays where the program put it, whenever the manager frames the window.
class TForm : public QWidget
{
    Q_OBJECT

public:
    // A form with an owner is destroyed by it; one without lives until the process ends.
    TForm(TApplication* Owner, const TFormSettings& settings);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    int Left() const;
    void SetLeft(int outerLeft);
    int Top() const;
    void SetTop(int outerTop);
    int Width() const;
    void SetWidth(int outerWidth);
    int Height() const;
    void SetHeight(int outerHeight);
    QString Caption() const;
    void SetCaption(const QString& caption);

    // Makes the window visible, brings it to the front and activates it; the first control in
    // tab order gets the focus unless a control already has it.
    void Show();
    // The window's handle, for message boxes it owns.
    WindowHandle Handle();

    TNotifyEvent OnCreate;

protected:
    // Runs OnCreate through the exception guard; the concrete constructor's last step.
    void DoCreate();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FocusFirstControl();
    void SetOuter(const QRect& outer);
    QRect Outer() const;
    void WatchFrame();
    QRect ToDevicePixels(const QRect& logical) const;
    void SetFramePosition(QPoint framePosition);
    void FitFrameToOuterSize();
    QMargins CurrentFrameMargins() const;

    TApplication* owner_;
    // Where the program asked the outer frame to be, in logical pixels.
    QRect outer_;
    // The window manager reports frames: the placement follows them once the window is shown.
    bool framesReported_;
    std::unique_ptr<FramePlacement> placement_;
    // The frame margins that the client size already accounts for.
    QMargins fittedFrame_;
    bool frameFitted_ = false;
    // Where the frame was last asked to be, by the stored settings or SetLeft/SetTop.
    QPoint requestedFramePosition_;
    FormAutoScroll autoScroll_{this};
};
