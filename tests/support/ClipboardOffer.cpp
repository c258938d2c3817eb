/*
 * Puts a known state on the clipboard or the selection and reads it back, so success means the
 * state was observed, not just requested. Both functions check the mode first and leave the
 * clipboard untouched when it is not supported.
 */
#include "ClipboardOffer.h"

#include <QGuiApplication>
#include <QMimeData>

namespace clipboard_offer {

namespace {

bool Supported(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Clipboard ||
           (mode == QClipboard::Selection && clipboard->supportsSelection());
}

} // namespace

bool OfferNothing(QClipboard::Mode mode)
{
    if (!Supported(mode))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(mode); // on X: nobody owns it any more
    if (clipboard->mimeData(mode) == nullptr)
        clipboard->setMimeData(new QMimeData, mode);
    // Fetched again, since the step above may have put a new object there.
    const QMimeData* offered = clipboard->mimeData(mode);
    return offered != nullptr && offered->formats().isEmpty();
}

bool OfferText(QClipboard::Mode mode, const QString& text)
{
    if (!Supported(mode))
        return false;
    QGuiApplication::clipboard()->setText(text, mode);
    return QGuiApplication::clipboard()->text(mode) == text;
}

} // namespace clipboard_offer
