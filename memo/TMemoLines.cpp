#include "TMemoLines.h"

#include "MemoDocumentLayout.h"
#include "TMemo_p.h"

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

struct TMemoLines::Private
{
    explicit Private(TMemo* owner) : memo(owner) {}

    TMemo* memo;
    QSize size; // the memo's, when the layout's line width was last checked
    // The layout's model, once known: reading a line is the step a click takes two million
    // times at a million lines, so it goes there without passing the memo and its layout.
    const MemoText* text = nullptr;

    // A hidden memo hears of no resize: its lines are broken anew for a new width when they
    // are counted, which every reading of all lines starts with. Reading one line does not
    // look: it is the step a click takes a million times.
    const MemoText& SyncedText()
    {
        if (memo->size() != size) {
            size = memo->size();
            TMemoPrivate::DocumentLayout(*memo).SyncLineWidth();
        }
        text = &TMemoPrivate::DocumentLayout(*memo).Text();
        return *text;
    }
};

TMemoLines::TMemoLines(TMemo* memo) : QObject(memo), d_(std::make_unique<Private>(memo)) {}

TMemoLines::~TMemoLines() = default;

std::int32_t TMemoLines::Count()
{
    const MemoText& text = d_->SyncedText();
    const std::size_t total = text.DisplayLineCount();
    const bool lastEmpty = text.DisplayLine(total - 1).empty();
    return static_cast<std::int32_t>(lastEmpty ? total - 1 : total);
}

std::string_view TMemoLines::Get(std::int32_t index)
{
    const MemoText& text =
        d_->text != nullptr ? *d_->text : TMemoPrivate::DocumentLayout(*d_->memo).Text();
    return index < 0 ? std::string_view() : text.DisplayLine(static_cast<std::size_t>(index));
}

void TMemoLines::SetText(const QString& text)
{
    TMemo& memo = *d_->memo;
    QTextDocument& document = *memo.document();
    MemoDocumentLayout& layout = TMemoPrivate::DocumentLayout(memo);
    // The document's own replacement, not the editor's: the editor's goes over the whole new
    // text once more to give it the caret's character format, which plain text in one face does
    // not need, and the memo would take that second pass for a change of every line. What else
    // the editor's does is done here. The document's replacement empties its undo and redo
    // stacks.
    layout.ExpectText(&text);
    document.setPlainText(text);
    layout.ExpectText(nullptr);
    memo.setTextCursor(QTextCursor(&document)); // and the view to the caret
    document.setModified(false);
}

QString TMemoLines::Text() const
{
    return d_->memo->toPlainText();
}
