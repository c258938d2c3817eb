#pragma once

#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

// A form's scroll bars: when the client area becomes smaller than the extent of the form's
// controls, scroll bars appear along its right and bottom edges and scroll the controls; when it
// is large enough again, they go and the controls return to their places. The bars are created
// only when first needed and never take the focus, so a form at its stored size has no other
// children than its controls.
class FormAutoScroll
{
public:
    explicit FormAutoScroll(QWidget* form);

    // Shows, hides and sizes the bars for the form's current client size.
    void Update();

private:
    QSize ContentExtent() const;
    QScrollBar* Bar(QScrollBar*& bar, Qt::Orientation orientation);
    void ScrollTo(QPoint offset);

    QWidget* form_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    // How far the controls are scrolled: their stored position less this is where they stand.
    QPoint offset_;
};
