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
    QTextBlock block;
    int firstLine = 0;
    TBlockDisplayLines* lines = nullptr;

    TMemoDocumentLayout& Layout() const { return memo->DocumentLayout(); }

    void Refresh()
    {
        Layout().SyncLineWidth(); // a hidden memo hears of no resize
        if (Layout().Generation() != generation) {
            generation = Layout().Generation();
            lines = nullptr;
        }
    }

    void Convert(const QTextBlock& at, TBlockDisplayLines& display)
    {
        const QString text = at.text();
        const int count = display.Count();
        for (int i = 0; i < count; ++i) {
            const qsizetype start = i == 0 ? 0 : display.starts[static_cast<std::size_t>(i) - 1];
            qsizetype end =
                i + 1 < count ? display.starts[static_cast<std::size_t>(i)] : text.size();
            // A line separator (pasted text) ends its display line like a line break.
            if (end > start && text.at(end - 1) == QChar::LineSeparator)
                --end;
            if (i > 0)
                display.byteStarts.push_back(static_cast<std::uint32_t>(display.bytes.size()));
            converter.Encode(Utf16View(QStringView(text).sliced(start, end - start)), encoded);
            display.bytes.append(encoded, 0, std::min(encoded.size(), kMaxLineBytes));
        }
        display.converted = true;
    }

    std::string_view Line(int index)
    {
        const int total = memo->document()->lineCount();
        if (index < 0 || index >= total)
            return {};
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
        TBlockDisplayLines& display = *lines;
        if (!display.converted)
            Convert(block, display);
        const int i = index - firstLine;
        const std::size_t begin = i == 0 ? 0 : display.byteStarts[static_cast<std::size_t>(i) - 1];
        const std::size_t end = i + 1 < display.Count()
                                    ? display.byteStarts[static_cast<std::size_t>(i)]
                                    : display.bytes.size();
        return std::string_view(display.bytes).substr(begin, end - begin);
    }
};

TMemoLines::TMemoLines(TMemo* memo) : QObject(memo), d_(std::make_unique<Private>(memo)) {}

TMemoLines::~TMemoLines() = default;

std::int32_t TMemoLines::Count()
{
    d_->Refresh();
    const int total = d_->memo->document()->lineCount();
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
