#include "DisplayLineKeeper.h"

#include "Cp949Converter.h"
#include "LineBreaks.h"
#include "Utf16View.h"

#include <algorithm>

namespace {

// The edit control copies a display line into a buffer of this many bytes.
constexpr std::size_t kMaxLineBytes = 4096;

} // namespace

DisplayLineKeeper::DisplayLineKeeper() : converter_(std::make_unique<Cp949Converter>()) {}

DisplayLineKeeper::~DisplayLineKeeper() = default;

void DisplayLineKeeper::Replace(std::size_t first, std::size_t removed, LineBatch batch)
{
    text_.Replace(first, removed, std::move(batch.lines_));
}

DisplayLineKeeper::LineBatch::LineBatch(DisplayLineKeeper& keeper, const Advances& widths,
                                        qreal lineWidth)
    : keeper_(keeper), widths_(widths), lineWidth_(lineWidth)
{}

std::size_t DisplayLineKeeper::LineBatch::AddChangedPlain(QStringView text, std::size_t line,
                                                          int changedAt)
{
    // Where a display line ends depends on its own text and on the next display line's first
    // characters at most, and never on what comes before it: a change leaves the display lines
    // that end well before it as they were. The lines are broken anew from three before the
    // changed one on: the one before it may take characters from the changed one, and the two
    // before that are a margin that costs next to nothing.
    const std::span<const std::uint32_t> old = keeper_.text_.DisplayStarts(line);
    const auto changedLine = static_cast<std::size_t>(
        std::upper_bound(old.begin(), old.end(), static_cast<std::uint32_t>(changedAt)) -
        old.begin());
    const std::size_t kept = changedLine > 3 ? changedLine - 3 : 0;
    std::vector<std::uint32_t> starts(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(kept));
    const std::uint32_t restart = kept == 0 ? 0 : starts.back();
    qreal wholeFrom = 0;
    for (const std::uint32_t start :
         BreakDisplayLines(text.sliced(restart), widths_, lineWidth_, &wholeFrom))
        starts.push_back(start + restart);
    // The kept display lines may have been broken at the edge.
    return AddBroken(text, std::move(starts), kept == 0 ? wholeFrom : kUnknownWidth, kept, line);
}

std::size_t DisplayLineKeeper::LineBatch::AddBroken(QStringView text,
                                                    std::vector<std::uint32_t> starts,
                                                    qreal wholeFrom, std::size_t kept,
                                                    std::size_t keptOf)
{
    const std::size_t count = starts.size() + 1;
    std::string& bytes = lines_.Bytes();
    for (std::size_t i = 0; i < kept; ++i) {
        bytes.append(keeper_.text_.DisplayLineOf(keptOf, i));
        lines_.EndDisplayLine();
    }
    for (std::size_t i = kept; i < count; ++i) {
        const qsizetype start = i == 0 ? 0 : starts[i - 1];
        qsizetype end = i + 1 < count ? starts[i] : text.size();
        // A line separator (pasted text) ends its display line like a line break.
        if (end > start && line_breaks::EndsDisplayLine(text.at(end - 1)))
            --end;
        const QStringView part = text.sliced(start, end - start);
        if (character_classes::IsAscii(part)) {
            const qsizetype cut = std::min<qsizetype>(part.size(), kMaxLineBytes);
            for (qsizetype at = 0; at < cut; ++at)
                bytes.push_back(static_cast<char>(part[at].unicode()));
        } else {
            keeper_.converter_->Encode(Utf16View(part), keeper_.encoded_);
            bytes.append(keeper_.encoded_, 0, std::min(keeper_.encoded_.size(), kMaxLineBytes));
        }
        lines_.EndDisplayLine();
    }
    lines_.AddLine(std::move(starts), wholeFrom);
    return count;
}
