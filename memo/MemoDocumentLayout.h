#pragma once

#include "DisplayLineKeeper.h"
#include "LinePitch.h"

#include <QPlainTextDocumentLayout>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class FontAdvances;

// The memo's document layout. It tells the keeper of the display lines (DisplayLineKeeper) which
// text lines a change of the document replaced, as soon as they change, and lays a block out for
// drawing with exactly the display lines the keeper holds for it, so that what is drawn is what
// is read. Qt's own line breaking is never
// used: every block Qt would lay out itself passes through blockBoundingRect first.
//
// It is the memo's only adapter to Qt's text layout, and relies on these behaviours of Qt's
// plain-text editor and layout that Qt does not document (each is pinned by
// tests/memo/tst_memolayoutcontract against the Qt it is built with):
//  - QPlainTextDocumentLayout::blockBoundingRect and ensureBlockLayout lay a block out by Qt's
//    own rules only when its layout has no lines, so a block laid out here keeps its lines;
//  - a new text width (setTextWidth: a new document or wrap mode) clears every block's layout,
//    gives each block one line and is told by update() alone, which is when the line counts are
//    restored;
//  - the editor gives its layout a new text width only for a resize event whose width changed,
//    takes its horizontal scroll range from documentSize() and repaints a selection across
//    lines as wide as frameBoundingRect() (the memo tells its editor of a new height alone, and
//    this layout relays what the new width changes);
//  - a change of the editor's font reaches documentChanged as a change of the whole document;
//  - the editor's trimming to setMaximumBlockCount, done with its own updates held back, still
//    reaches documentChanged as the removal of the first blocks;
//  - the editor takes its scroll range from documentSizeChanged, in lines.
class MemoDocumentLayout final : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    // `lineWidth` tells the width a display line may take; it is asked whenever the document
    // changes and whenever Qt relays the document out.
    MemoDocumentLayout(QTextDocument* document, std::function<qreal()> lineWidth);
    ~MemoDocumentLayout() override;

    // The width a display line may take may have changed: the lines that may part otherwise are
    // broken anew.
    void SyncLineWidth();
    // Every text line with its display lines, as they stand.
    const MemoText& Text() const { return keeper_.Text(); }
    // The whole text is about to be replaced by `text` (null: no longer): the model takes the
    // lines from it instead of reading them back from the document.
    void ExpectText(const QString* text);

    QRectF blockBoundingRect(const QTextBlock& block) const override;
    // As wide as the lines may be, with the margins: wrapped text never scrolls sideways, and
    // what the editor repaints of a selection across lines spans the memo.
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool TakeExpectedText();
    void RelaidOut();
    void Relaid();
    void BreakAll();
    bool KeptLinesMatchFontAndBlocks() const;
    void BreakForNewWidth();
    DisplayLineKeeper::LineBatch Batch();
    void BreakBlock(QTextBlock block, QStringView text, DisplayLineKeeper::LineBatch& lines);
    void BreakBlockFrom(QTextBlock block, int changedAt, DisplayLineKeeper::LineBatch& lines);
    void LayOutBlock(const QTextBlock& block, std::span<const std::uint32_t> starts);
    auto DrawnAs(const QTextBlock& block);
    const FontAdvances& Widths();

    std::function<qreal()> lineWidthOf_;
    qreal lineWidth_ = 0;
    std::unique_ptr<FontAdvances> widths_;
    QFont widthsFont_;
    qreal widthsTabStop_ = 0;
    LinePitch pitch_; // of widthsFont_, measured with the widths
    int blockCount_ = 0;
    bool emitting_ = false;
    DisplayLineKeeper keeper_;
    const QString* expected_ = nullptr;
    bool expectedTaken_ = false; // the model holds the expected text
};
