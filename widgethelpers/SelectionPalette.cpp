#include "SelectionPalette.h"

#include <QPalette>
#include <QWidget>

void HideSelectionWhenUnfocused(QWidget& control)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    control.setPalette(palette);
}
