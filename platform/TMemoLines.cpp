#include "TMemoLines.h"

#include "MemoDocumentLayout.h"
#include "Utf16View.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace {
// The edit control copies a display line into a buffer of this many bytes.
constexpr std::size_t kMaxLineBytes = 4096;
} // namespace

// One block's display lines, converted, kept with the block by the document.
struct TDisplayLines final : QTextBlockUserData
{
    std::string bytes;                 // all display lines, one after the other
    std::vector<std::uint32_t> starts; // where each display line after the first begins

    int Count() const { return static_cast<int>(starts.size()) + 1; }
    std::string_view Line(int index) const
    {
        const std::size_t begin = index == 0 ? 0 : starts[static_cast<std::size_t>(index) - 1];
        const std::size_t end =
            index + 1 < Count() ? starts[static_cast<std::size_t>(index)] : bytes.size();
        return std::string_view(bytes).substr(begin, end - begin);
    }
};

TMemoLines::TMemoLines(QPlainTextEdit* memo)
    : QObject(memo), memo_(memo), document_(new QTextDocument(memo)),
      layout_(new TMemoDocumentLayout(document_))
{
    document_->setDocumentLayout(layout_);
    connect(layout_, &TMemoDocumentLayout::blocksChanged, this,
            [this](int from, int, int charsAdded) { MarkChanged(from, charsAdded); });
    connect(layout_, &TMemoDocumentLayout::documentRelaidOut, this, [this] { MarkAllDirty(); });
    memo_->setDocument(document_);
    layout_->setPaintDevice(memo_->viewport());
    document_->setDefaultFont(memo_->font());
    knownBlockCount_ = document_->blockCount();
    memo_->installEventFilter(this);
}

TMemoLines::~TMemoLines() = default;

void TMemoLines::SetText(const QString& text)
{
    memo_->setPlainText(text);
}

QString TMemoLines::Text() const
{
    return memo_->toPlainText();
}

bool TMemoLines::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memo_ && event->type() == QEvent::Resize)
        laidOutSize_ = static_cast<QResizeEvent*>(event)->size();
    return QObject::eventFilter(watched, event);
}

void TMemoLines::RefreshSlow()
{
    if (HiddenSizeChanged())
        LayOutHiddenMemo(); // may relayout everything
    if (allDirty_) {
        allDirty_ = false;
        dirtyFirst_ = 0;
        dirtyLast_ = document_->blockCount() - 1;
    }
    if (dirtyFirst_ <= dirtyLast_) {
        MeasurePlainCharacters();
        // Laying out a block that wraps tells the editor the document grew; once at the end is
        // enough, instead of once for each such block.
        {
            const QSignalBlocker quiet(layout_);
            QTextBlock block = document_->findBlockByNumber(dirtyFirst_);
            for (int n = dirtyFirst_; n <= dirtyLast_ && block.isValid(); ++n, block = block.next())
                RebuildBlock(block);
        }
        dirtyFirst_ = 0;
        dirtyLast_ = -1;
        emit layout_->documentSizeChanged(layout_->documentSize());
    }
    // Every block's line count is exact now, so is the document's sum of them. Only one final
    // empty display line is left out of the count.
    displayLines_ = document_->lineCount();
    const TDisplayLines& last = LinesOf(document_->lastBlock());
    count_ = last.Line(last.Count() - 1).empty() ? displayLines_ - 1 : displayLines_;
}

bool TMemoLines::HiddenSizeChanged() const
{
    return !memo_->isVisible() && memo_->size() != laidOutSize_;
}

void TMemoLines::LayOutHiddenMemo()
{
    // A hidden editor keeps its resize events pending until it is shown, and until then its text
    // is laid out to whatever width its viewport had when the document was set. Do now what
    // showing it would: the scroll area sizes its viewport, then the editor, told of the
    // viewport's new size, lays the text out to that width.
    memo_->ensurePolished();
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(memo_, &layoutRequest);
    QWidget* viewport = memo_->viewport();
    QResizeEvent resize(viewport->size(), QSize());
    QCoreApplication::sendEvent(viewport, &resize);
    laidOutSize_ = memo_->size();
}

void TMemoLines::MarkChanged(int from, int charsAdded)
{
    cursorValid_ = false;
    const int blocks = document_->blockCount();
    const int shift = blocks - knownBlockCount_;
    knownBlockCount_ = blocks;
    if (allDirty_)
        return;
    // The changed text now spans [from, from + charsAdded]; the blocks over it are dirty, and
    // a dirty range recorded earlier moves with the blocks inserted or removed before its end.
    const int lastPosition = std::max(0, document_->characterCount() - 1);
    const int first = document_->findBlock(std::min(from, lastPosition)).blockNumber();
    const int last = document_->findBlock(std::min(from + charsAdded, lastPosition)).blockNumber();
    if (first < 0 || last < 0) {
        MarkAllDirty();
        return;
    }
    if (dirtyFirst_ > dirtyLast_) {
        dirtyFirst_ = first;
        dirtyLast_ = last;
        return;
    }
    dirtyLast_ = std::max(dirtyLast_ >= first ? dirtyLast_ + shift : dirtyLast_, last);
    dirtyLast_ = std::min(dirtyLast_, blocks - 1);
    dirtyFirst_ = std::min(dirtyFirst_, first);
}

void TMemoLines::MarkAllDirty()
{
    allDirty_ = true;
    cursorValid_ = false;
}

const TDisplayLines& TMemoLines::LinesOf(QTextBlock block)
{
    if (block.userData() == nullptr)
        RebuildBlock(block);
    return *static_cast<const TDisplayLines*>(block.userData());
}

void TMemoLines::RebuildBlock(QTextBlock block)
{
    const QString text = block.text();
    auto* lines = static_cast<TDisplayLines*>(block.userData());
    if (lines == nullptr) {
        lines = new TDisplayLines;
        block.setUserData(lines); // the block owns it
    }
    lines->bytes.clear();
    lines->starts.clear();
    if (FitsOnOneLine(text)) {
        // Laying out the block would give one line; the editor lays it out when it shows it.
        block.setLineCount(1);
        const auto plain = QStringView(text).first(
            std::min<qsizetype>(text.size(), static_cast<qsizetype>(kMaxLineBytes)));
        lines->bytes.resize(static_cast<std::size_t>(plain.size()));
        std::transform(plain.cbegin(), plain.cend(), lines->bytes.begin(),
                       [](QChar c) { return static_cast<char>(c.unicode()); });
        return;
    }
    layout_->ensureBlockLayout(block);
    const QTextLayout* textLayout = block.layout();
    const qsizetype length = text.size();
    // While an input method composes, the layout's text holds the composition, which is not
    // the block's: positions after it are shifted by its length, positions inside it stand for
    // the place it is shown at.
    const qsizetype composedAt = textLayout->preeditAreaPosition();
    const qsizetype composedLength = composedAt >= 0 ? textLayout->preeditAreaText().size() : 0;
    const auto blockPosition = [&](qsizetype layoutPosition) {
        const qsizetype p = layoutPosition <= composedAt
                                ? layoutPosition
                                : std::max(composedAt, layoutPosition - composedLength);
        return std::clamp<qsizetype>(p, 0, length);
    };
    const int count = std::max(1, textLayout->lineCount());
    for (int i = 0; i < count; ++i) {
        qsizetype start = 0;
        qsizetype end = length;
        if (i < textLayout->lineCount()) {
            const QTextLine line = textLayout->lineAt(i);
            start = blockPosition(line.textStart());
            end = std::max(start, blockPosition(line.textStart() + line.textLength()));
        }
        // A line separator (pasted text) ends its display line like a line break: not part of it.
        if (end > start && text.at(end - 1) == QChar::LineSeparator)
            --end;
        if (i > 0)
            lines->starts.push_back(static_cast<std::uint32_t>(lines->bytes.size()));
        const QStringView part = QStringView(text).sliced(start, end - start);
        converter_.Encode(Utf16View(part), encoded_);
        lines->bytes.append(encoded_, 0, std::min(encoded_.size(), kMaxLineBytes));
    }
}

bool TMemoLines::FitsOnOneLine(QStringView text) const
{
    // Printable ASCII only: one code page byte per character, no tabs, no font fallback. The
    // margin leaves rounding and shaping differences to the real layout.
    constexpr qreal kSafety = 2;
    if (static_cast<qreal>(text.size()) * plainAdvances_.back() > 4 * lineWidth_)
        return false; // too long to be worth adding up
    qreal width = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || unit > 0x7E)
            return false;
        width += plainAdvances_[unit - 0x20];
    }
    return width + kSafety <= lineWidth_;
}

void TMemoLines::MeasurePlainCharacters()
{
    // The plain-text layout lays a line out to the editor's viewport width less the document's
    // margin on both sides.
    lineWidth_ = memo_->viewport()->width() - 2 * document_->documentMargin();
    const QFont font = document_->defaultFont();
    if (font == measuredFont_ && plainAdvances_.back() > 0)
        return;
    measuredFont_ = font;
    const QFontMetricsF metrics(font, memo_->viewport());
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        plainAdvances_[c - 0x20] = metrics.horizontalAdvance(QChar(c));
}

std::string_view TMemoLines::CursorLine(int index) const
{
    return cursorLines_->Line(index - cursorFirstLine_);
}

std::string_view TMemoLines::SeekAndGet(int index)
{
    if (index < 0 || index >= displayLines_)
        return {};
    if (cursorValid_ && index == cursorEndLine_) {
        cursorBlock_ = cursorBlock_.next();
        cursorFirstLine_ = index;
    } else {
        cursorBlock_ = document_->findBlockByLineNumber(index);
        cursorFirstLine_ = cursorBlock_.firstLineNumber();
    }
    cursorLines_ = &LinesOf(cursorBlock_);
    cursorEndLine_ = cursorFirstLine_ + cursorLines_->Count();
    cursorValid_ = true;
    return CursorLine(index);
}
