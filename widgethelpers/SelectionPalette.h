#pragma once

class QWidget;

// Text controls draw their selection with the inactive colours while they lack the focus; making
// those the plain text colours hides the selection until the control has the focus again.
void HideSelectionWhenUnfocused(QWidget& control);
