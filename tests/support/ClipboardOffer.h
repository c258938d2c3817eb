#pragma once

// What the clipboard and the X primary selection offer to a paste, for the paste tests.

#include <QClipboard>
#include <QString>

namespace clipboard_offer {

// Leaves `mode` offering a data object with no formats at all, as an X clipboard or selection
// that no program owns does. On X the owner is dropped; where the clipboard lives inside the
// process, an empty data object is put on it. False where the platform has no such mode (the
// primary selection off X) or the state could not be reached.
bool OfferNothing(QClipboard::Mode mode);
// Puts `text` on `mode`; false where the platform has no such mode.
bool OfferText(QClipboard::Mode mode, const QString& text);

} // namespace clipboard_offer
