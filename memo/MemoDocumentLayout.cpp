#include "MemoDocumentLayout.h"

#include "BlockTexts.h"
#include "CharacterClasses.h"
#include "DisplayLineBreaker.h"
#include "FontAdvances.h"
#include "LineBreaks.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Lays `line` out over the layout's text up to `end`. A line's extent is set by the number of
// glyph clusters it may take; `clusters` is what the layout counts for that text, and where
// shaping makes the count differ it is searched for.
void LayOutLineUpTo(QTextLine& line, int end, int clusters, qreal width)
{
    const int wanted = end - line.textStart();
    // The width only aligns the line; where the layout measures the text wider than the
    // rule did, nothing but the count may end the line.
    line.setNumColumns(clusters, width);
    if (line.textLength() == wanted)
        return;
    const auto lengthFor = [&line](int columns) {
        line.setNumColumns(columns);
        return line.textLength();
    };
    if (lengthFor(clusters) == wanted)
        return;
    // The length grows with the count: find the smallest count that reaches the end.
    int low = 0;
    int high = std::max(1, clusters);
    while (lengthFor(high) < wanted && high < (1 << 24))
        high *= 2;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (lengthFor(middle) < wanted ? low : high) = middle;
    }
    lengthFor(high);
}

// The glyph clusters the layout counts for `text`, a display line starting at its start: one
// per character, none for a line separator, and for a tab as many average characters as its
// width spans.
int ClustersOf(QStringView text, const Advances& widths, qreal averageWidth)
{
    int clusters = 0;
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isLowSurrogate() || line_breaks::EndsDisplayLine(c))
            continue;
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qreal width = AdvanceAt(widths, text.sliced(i, length), x);
        x += width;
        clusters += c == u'\t' && averageWidth > 0 ? qRound(width / averageWidth) : 1;
    }
    return clusters;
}

// Where the drawn lines after the first start, in the block's own text (without what an input
// method is composing).
std::vector<std::uint32_t> DrawnStarts(const QTextLayout& layout)
{
    const int composedAt = layout.preeditAreaPosition();
    const int composedLength =
        composedAt >= 0 ? static_cast<int>(layout.preeditAreaText().size()) : 0;
    std::vector<std::uint32_t> starts;
    for (int i = 1; i < layout.lineCount(); ++i) {
        int start = layout.lineAt(i).textStart();
        if (composedAt >= 0 && start > composedAt)
            start = std::max(composedAt, start - composedLength);
        starts.push_back(static_cast<std::uint32_t>(start));
    }
    return starts;
}

// The width to lay a display line out at. The layout never ends a line after blanks alone
// while they fit, so a display line of blanks alone (blanks that start a text line, before a
// word too long for the rest of it) is given a width just short of theirs: blanks wider than the
// line end it.
qreal AlignmentWidth(QStringView part, bool lastLine, const Advances& widths, qreal lineWidth)
{
    if (lastLine || part.isEmpty())
        return lineWidth;
    qreal blanks = 0;
    for (const QChar c : part) {
        if (c != u' ')
            return lineWidth;
        blanks += widths.Of(QStringView(&c, 1));
    }
    constexpr qreal kLeastStep = 1.0 / 64; // the layout's unit
    return std::max(qreal{0}, blanks - kLeastStep);
}

// Qt keeps the line counts in its block tree and walks up to the root at every set, even of the
// same count; a new block already counts one line, as most of the memo's do.
void SetLineCount(QTextBlock block, int count)
{
    if (block.lineCount() != count)
        block.setLineCount(count);
}

} // namespace

MemoDocumentLayout::MemoDocumentLayout(QTextDocument* document, std::function<qreal()> lineWidth)
    : QPlainTextDocumentLayout(document), lineWidthOf_(std::move(lineWidth))
{
    // Qt announces that it cleared every block's layout (a new text width) only by update().
    connect(this, &QAbstractTextDocumentLayout::update, this, [this] {
        if (!emitting_)
            RelaidOut();
    });
}

MemoDocumentLayout::~MemoDocumentLayout() = default;

void MemoDocumentLayout::SyncLineWidth()
{
    if (lineWidthOf_() == lineWidth_)
        return;
    if (!KeptLinesMatchFontAndBlocks()) {
        BreakAll();
        return;
    }
    // A block's layout depends on the width only through its display lines, which are broken
    // anew wherever the width may change them: every other block keeps its layout, as its
    // lines stand at the left edge whatever the width.
    BreakForNewWidth();
}

void MemoDocumentLayout::ExpectText(const QString* text)
{
    expected_ = text;
    expectedTaken_ = false;
}

QRectF MemoDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    // The base class lays a block without lines out by Qt's rules; give it ours first.
    if (block.isValid() && block.layout()->lineCount() == 0) {
        auto* self = const_cast<MemoDocumentLayout*>(this);
        const auto number = static_cast<std::size_t>(block.blockNumber());
        const bool known =
            keeper_.Text().LineCount() == static_cast<std::size_t>(document()->blockCount());
        const std::span<const std::uint32_t> starts =
            known ? keeper_.Text().DisplayStarts(number) : std::span<const std::uint32_t>();
        if (known && (starts.empty() || starts.back() < static_cast<std::uint32_t>(block.length())))
            self->LayOutBlock(block, starts);
        else // inside an edit block that has not yet told its changes: the model is behind
            self->LayOutBlock(block, BreakDisplayLines(block.text(), self->Widths(), lineWidth_));
    }
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    // The base class ends a block at its last line's bottom; a line laid lower than the top of
    // its room, or less high than it, leaves the rest of its room to the block too.
    const QTextLayout* layout = block.layout();
    if (!rect.isNull() && layout->lineCount() > 0) {
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        const qreal margin = block.next().isValid() ? 0 : document()->documentMargin();
        const qreal bottom = last.y() - pitch_.Drop(last) + pitch_.Room(last) + margin;
        rect.setBottom(std::max(rect.bottom(), bottom));
    }
    return rect;
}

QSizeF MemoDocumentLayout::documentSize() const
{
    return {lineWidth_ + 2 * document()->documentMargin(), qreal(document()->lineCount())};
}

QRectF MemoDocumentLayout::frameBoundingRect(QTextFrame* /*frame*/) const
{
    return {0, 0, documentSize().width(), qreal(INT_MAX)};
}

void MemoDocumentLayout::documentChanged(int from, int /*charsRemoved*/, int charsAdded)
{
    QTextDocument* document = this->document();
    if (lineWidthOf_() != lineWidth_ || document->defaultFont() != widthsFont_) {
        BreakAll();
        return;
    }
    const int linesBefore = document->lineCount();
    const int lastPosition = std::max(0, document->characterCount() - 1);
    if (from == 0 && charsAdded >= lastPosition && TakeExpectedText()) {
        Relaid();
        return;
    }
    QTextBlock block = document->findBlock(std::min(from, lastPosition));
    const QTextBlock last = document->findBlock(std::min(from + charsAdded, lastPosition));
    const bool oneBlock = block == last && document->blockCount() == blockCount_;
    // The blocks from `block` to `last` replace as many of the old ones as the count tells.
    const auto first = static_cast<std::size_t>(block.blockNumber());
    const auto changed = static_cast<std::size_t>(last.blockNumber()) + 1 - first;
    const std::size_t oldLines = keeper_.Text().LineCount();
    const auto newLines = static_cast<std::size_t>(document->blockCount());
    const std::size_t removed = changed + oldLines >= newLines ? changed + oldLines - newLines : 0;
    DisplayLineKeeper::LineBatch lines = Batch();
    if (oneBlock && keeper_.Text().LineCount() == newLines) {
        // One text line changed (a key, a piece of a long paste into a long line): it is broken
        // anew from the change on only.
        BreakBlockFrom(block, std::max(0, from - block.position()), lines);
    } else {
        BlockTexts texts(block, last);
        for (;;) {
            BreakBlock(block, texts.Next(block), lines);
            if (block == last || !block.isValid())
                break;
            block = block.next();
        }
    }
    keeper_.Replace(first, std::min(removed, oldLines - first), std::move(lines));
    blockCount_ = document->blockCount();
    if (oneBlock && document->lineCount() == linesBefore) {
        // Typing: only this block needs drawing again.
        LayOutBlock(last, keeper_.Text().DisplayStarts(first));
        emitting_ = true;
        emit updateBlock(last);
        emitting_ = false;
        return;
    }
    Relaid();
}

bool MemoDocumentLayout::TakeExpectedText()
{
    // The whole text was just replaced by the one given to the memo: it is split here, not read
    // back block by block, as long as the document holds it unchanged (a carriage return or a
    // paragraph separator would have become a line break of its own).
    const QString* expected = expected_;
    QTextDocument* document = this->document();
    if (expected == nullptr || document->characterCount() - 1 != expected->size())
        return false;
    if (expectedTaken_) {
        // The editor sets the new text's format over the whole of it: the lines stay, only the
        // blocks' layouts go.
        std::size_t number = 0;
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            block.clearLayout();
            SetLineCount(block, static_cast<int>(keeper_.Text().DisplayLineCountOf(number++)));
        }
        return true;
    }
    const auto newLines = static_cast<std::size_t>(document->blockCount());
    if (static_cast<std::size_t>(expected->count(QLatin1Char('\n'))) + 1 != newLines)
        return false;
    for (const QChar c : *expected) {
        if (c != u'\n' && line_breaks::StartsNewBlock(c))
            return false;
    }
    const QStringView all(*expected);
    qsizetype start = 0;
    DisplayLineKeeper::LineBatch lines = Batch();
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        BreakBlock(block, all.sliced(start, end - start), lines);
        start = end + 1;
    }
    keeper_.Replace(0, keeper_.Text().LineCount(), std::move(lines));
    blockCount_ = document->blockCount();
    expectedTaken_ = true;
    return true;
}

void MemoDocumentLayout::RelaidOut()
{
    // Every block lost its layout and was given one line; give back the line counts of its
    // display lines, which stay valid while the width and font do.
    if (!KeptLinesMatchFontAndBlocks()) {
        BreakAll();
        return;
    }
    if (lineWidthOf_() != lineWidth_) {
        BreakForNewWidth();
        return;
    }
    std::size_t number = 0;
    for (QTextBlock block = document()->firstBlock();
         block.isValid() && number < keeper_.Text().LineCount(); block = block.next())
        SetLineCount(block, static_cast<int>(keeper_.Text().DisplayLineCountOf(number++)));
    emitting_ = true;
    emit documentSizeChanged(documentSize());
    emitting_ = false;
}

void MemoDocumentLayout::BreakAll()
{
    lineWidth_ = lineWidthOf_();
    widths_.reset();
    QTextDocument* document = this->document();
    DisplayLineKeeper::LineBatch lines = Batch();
    BlockTexts texts(document->firstBlock(), document->lastBlock());
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        BreakBlock(block, texts.Next(block), lines);
    keeper_.Replace(0, keeper_.Text().LineCount(), std::move(lines));
    blockCount_ = document->blockCount();
    Relaid();
}

bool MemoDocumentLayout::KeptLinesMatchFontAndBlocks() const
{
    // Then only a new width can have changed the display lines, and only some of them.
    const QTextDocument* document = this->document();
    return widths_ && widthsFont_ == document->defaultFont() &&
           widthsTabStop_ == document->defaultTextOption().tabStopDistance() &&
           keeper_.Text().LineCount() == static_cast<std::size_t>(document->blockCount());
}

void MemoDocumentLayout::BreakForNewWidth()
{
    // Only lines that may part otherwise at the new width are broken anew; a memo of short
    // lines has none, and a resize then costs next to nothing here.
    lineWidth_ = lineWidthOf_();
    const std::vector<MemoText::LineRun> runs = keeper_.Text().LinesToBreakAt(lineWidth_);
    QTextDocument* document = this->document();
    for (const MemoText::LineRun& run : runs) {
        DisplayLineKeeper::LineBatch lines = Batch();
        QTextBlock block = document->findBlockByNumber(static_cast<int>(run.first));
        BlockTexts texts(block,
                         document->findBlockByNumber(static_cast<int>(run.first + run.count - 1)));
        for (std::size_t n = 0; n < run.count && block.isValid(); ++n, block = block.next())
            BreakBlock(block, texts.Next(block), lines);
        keeper_.Replace(run.first, run.count, std::move(lines));
    }
    Relaid();
}

void MemoDocumentLayout::Relaid()
{
    emitting_ = true;
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0., -document()->documentMargin(), 1000000000., 1000000000.));
    emitting_ = false;
}

DisplayLineKeeper::LineBatch MemoDocumentLayout::Batch()
{
    return DisplayLineKeeper::LineBatch(keeper_, Widths(), lineWidth_);
}

auto MemoDocumentLayout::DrawnAs(const QTextBlock& block)
{
    // The keeper asks for the starts as drawn of the rule's starts: the block laid out from them.
    return [this, &block](std::span<const std::uint32_t> ruleStarts) {
        LayOutBlock(block, ruleStarts);
        return DrawnStarts(*block.layout());
    };
}

void MemoDocumentLayout::BreakBlock(QTextBlock block, QStringView text,
                                    DisplayLineKeeper::LineBatch& lines)
{
    block.clearLayout();
    const std::size_t count = lines.Add(text, DrawnAs(block));
    SetLineCount(block, static_cast<int>(count));
}

void MemoDocumentLayout::BreakBlockFrom(QTextBlock block, int changedAt,
                                        DisplayLineKeeper::LineBatch& lines)
{
    const QString text = block.text();
    block.clearLayout();
    const auto number = static_cast<std::size_t>(block.blockNumber());
    const std::size_t count = lines.AddChanged(text, number, changedAt, DrawnAs(block));
    SetLineCount(block, static_cast<int>(count));
}

namespace {
constexpr int kCachedFrom = 16 * 1024;
} // namespace

void MemoDocumentLayout::LayOutBlock(const QTextBlock& block, std::span<const std::uint32_t> starts)
{
    QTextDocument* document = this->document();
    QTextLayout* layout = block.layout();
    QTextOption option = document->defaultTextOption();
    // Only our counts end a line; where Qt finds it must end one earlier, it may break at any
    // character rather than at its own break opportunities.
    option.setWrapMode(QTextOption::WrapAnywhere);
    QString text = block.text();
    // Left to right is what the layout would find for plain text, reading the block's whole text
    // for it again and again; told, it reads nothing.
    if (option.textDirection() == Qt::LayoutDirectionAuto && character_classes::IsPlainText(text))
        option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    // Qt analyses a block's whole text again at every paint of it unless the layout keeps what it
    // found; for a long line that is tens of milliseconds at every blink of the caret. Short
    // lines are analysed in no time, and keeping it for every line would double the memory.
    layout->setCacheEnabled(block.length() > kCachedFrom);

    // While an input method composes, the layout's text holds the composition too. It joins
    // the display line it is typed into; the lines are broken anew once it is committed.
    const int composedAt = layout->preeditAreaPosition();
    const QString composed = composedAt >= 0 ? layout->preeditAreaText() : QString();
    if (composedAt >= 0)
        text.insert(composedAt, composed);
    const auto layoutPosition = [&](int position, bool lastLine) {
        const bool after = composedAt >= 0 && (position > composedAt || lastLine);
        return after ? position + static_cast<int>(composed.size()) : position;
    };

    const FontAdvances& widths = Widths();
    const LinePitch pitch = pitch_;
    const qreal average = QFontMetricsF(document->defaultFont(), paintDevice()).averageCharWidth();
    const qreal margin = document->documentMargin();
    const int count = static_cast<int>(starts.size()) + 1;
    qreal height = 0;
    layout->beginLayout();
    for (int i = 0; i < count; ++i) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        const bool lastLine = i + 1 == count;
        const int end = lastLine ? static_cast<int>(text.size())
                                 : std::min(static_cast<int>(text.size()),
                                            layoutPosition(static_cast<int>(starts[i]), false));
        const int start = std::min(line.textStart(), end);
        const auto part = QStringView(text).sliced(start, std::max(0, end - start));
        LayOutLineUpTo(line, end, ClustersOf(part, widths, average),
                       AlignmentWidth(part, lastLine, widths, lineWidth_));
        // Every line stands at the pitch, its baseline where the others' is.
        line.setPosition(QPointF(margin, height + pitch.Drop(line)));
        height += pitch.Room(line);
    }
    layout->endLayout();
    SetLineCount(block, count);
}

const FontAdvances& MemoDocumentLayout::Widths()
{
    const QTextDocument* document = this->document();
    const qreal tabStop = document->defaultTextOption().tabStopDistance();
    if (!widths_ || widthsFont_ != document->defaultFont() || widthsTabStop_ != tabStop) {
        if (!widths_ || widthsFont_ != document->defaultFont())
            pitch_ = MeasureLinePitch(document->defaultFont(), paintDevice());
        widthsFont_ = document->defaultFont();
        widthsTabStop_ = tabStop;
        widths_ = std::make_unique<FontAdvances>(widthsFont_, paintDevice(), tabStop);
    }
    return *widths_;
}
