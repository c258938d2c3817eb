#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextBlockUserData>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FontAdvances;

// One block's display lines, kept with the block by the document.
struct BlockDisplayLines final : QTextBlockUserData
{
    // Where the display lines after the first start: UTF-16 positions, then, once the lines
    // are converted, their byte offsets in `bytes`.
    std::vector<std::uint32_t> starts;
    // The display lines as the memo hands them out, one after another; filled on first read.
    std::unique_ptr<char[]> bytes;
    std::uint32_t size = 0;
    bool converted = false;

    int Count() const
    {
        const std::size_t extra = converted ? starts.size() / 2 : starts.size();
        return static_cast<int>(extra) + 1;
    }
};

// The memo's document layout. It breaks every block into display lines by the memo's own rule
// (see BreakDisplayLines) as soon as the block changes, and lays a block out for drawing with
// exactly those lines, so that what is drawn is what is read. Qt's own line breaking is never
// used: every block Qt would lay out itself passes through blockBoundingRect first.
class MemoDocumentLayout final : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    // `lineWidth` tells the width a display line may take; it is asked whenever the document
    // changes and whenever Qt relays the document out.
    MemoDocumentLayout(QTextDocument* document, std::function<qreal()> lineWidth);
    ~MemoDocumentLayout() override;

    // Breaks every block anew when the width a display line may take has changed.
    void SyncLineWidth();
    // The block's display lines; every block has them.
    BlockDisplayLines& DisplayLinesOf(const QTextBlock& block);
    // Changes whenever any block's display lines may have changed.
    std::uint64_t Generation() const { return generation_; }

    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void RelaidOut();
    void BreakAll();
    void BreakBlock(QTextBlock block);
    void LayOutBlock(const QTextBlock& block);
    const FontAdvances& Widths();

    std::function<qreal()> lineWidthOf_;
    qreal lineWidth_ = 0;
    std::unique_ptr<FontAdvances> widths_;
    QFont widthsFont_;
    qreal widthsTabStop_ = 0;
    int blockCount_ = 0;
    int lineCount_ = 0;
    std::uint64_t generation_ = 0;
    bool emitting_ = false;
};
