#include "TMemoLines.h"

#include "Cp949Converter.h"
#include "MemoDocumentLayout.h"
#include "TMemo.h"
#include "Utf16View.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {
// The edit control copies a display line into a buffer of this many bytes.
constexpr std::size_t kMaxLineBytes = 4096;
} // namespace

struct TMemoLines::Private
{
    explicit Private(TMemo* owner) : memo(owner) {}

    TMemo* memo;
    Cp949Converter converter;
    std::string encoded; // reused for every conversion

    // Where the last line was read, so that reading on in order is a step, not a search.
    std::uint64_t generation = ~std::uint64_t{0};
    int total = 0; // display lines of the whole text
    QSize size;    // the memo's, when the layout's line width was last checked
    QTextBlock block;
    int firstLine = 0;
    BlockDisplayLines* lines = nullptr;
    // The lines read so far from the first on, while the text stays as it is.
    std::vector<std::string_view> read;

    MemoDocumentLayout& Layout() const { return memo->DocumentLayout(); }

    void Refresh()
    {
        if (memo->size() != size) {
            size = memo->size();
            Layout().SyncLineWidth(); // a hidden memo hears of no resize
        }
        if (Layout().Generation() != generation) {
            generation = Layout().Generation();
            total = memo->document()->lineCount();
            lines = nullptr;
            read.clear();
        }
    }

    void Convert(const QTextBlock& at, BlockDisplayLines& display)
    {
        const QString text = at.text();
        const std::size_t count = display.starts.size() + 1;
        std::string all;
        std::vector<std::uint32_t> byteStarts;
        for (std::size_t i = 0; i < count; ++i) {
            const qsizetype start = i == 0 ? 0 : display.starts[i - 1];
            qsizetype end = i + 1 < count ? display.starts[i] : text.size();
            // A line separator (pasted text) ends its display line like a line break.
            if (end > start && text.at(end - 1) == QChar::LineSeparator)
                --end;
            if (i > 0)
                byteStarts.push_back(static_cast<std::uint32_t>(all.size()));
            converter.Encode(Utf16View(QStringView(text).sliced(start, end - start)), encoded);
            all.append(encoded, 0, std::min(encoded.size(), kMaxLineBytes));
        }
        display.starts.insert(display.starts.end(), byteStarts.begin(), byteStarts.end());
        display.size = static_cast<std::uint32_t>(all.size());
        if (!all.empty()) {
            display.bytes = std::make_unique_for_overwrite<char[]>(all.size());
            std::copy(all.begin(), all.end(), display.bytes.get());
        }
        display.converted = true;
    }

    // Display line `line` of a converted block.
    static std::string_view LineOf(const BlockDisplayLines& display, int line)
    {
        const std::size_t extra = display.starts.size() / 2; // converted: text, then byte starts
        const std::size_t i = static_cast<std::size_t>(line);
        const std::size_t begin = i == 0 ? 0 : display.starts[extra + i - 1];
        const std::size_t end = i < extra ? display.starts[extra + i] : display.size;
        return {display.bytes.get() + begin, end - begin};
    }

    std::string_view Line(int index)
    {
        if (index < 0 || index >= total)
            return {};
        if (static_cast<std::size_t>(index) < read.size())
            return read[static_cast<std::size_t>(index)];
        if (lines == nullptr || index < firstLine || index >= firstLine + lines->Count()) {
            if (lines != nullptr && index == firstLine + lines->Count()) {
                block = block.next();
                firstLine = index;
            } else {
                block = memo->document()->findBlockByLineNumber(index);
                firstLine = block.firstLineNumber();
            }
            lines = &Layout().DisplayLinesOf(block);
        }
        if (!lines->converted)
            Convert(block, *lines);
        const std::string_view line = LineOf(*lines, index - firstLine);
        if (static_cast<std::size_t>(index) == read.size())
            read.push_back(line); // read in order from the start: the next click is a lookup
        return line;
    }
};

TMemoLines::TMemoLines(TMemo* memo) : QObject(memo), d_(std::make_unique<Private>(memo)) {}

TMemoLines::~TMemoLines() = default;

std::int32_t TMemoLines::Count()
{
    d_->Refresh();
    const int total = d_->total;
    return total > 0 && d_->Line(total - 1).empty() ? total - 1 : total;
}

std::string_view TMemoLines::Get(std::int32_t index)
{
    d_->Refresh();
    return d_->Line(index);
}

void TMemoLines::SetText(const QString& text)
{
    d_->memo->setPlainText(text);
}

QString TMemoLines::Text() const
{
    return d_->memo->toPlainText();
}
