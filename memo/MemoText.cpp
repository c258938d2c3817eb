#include "MemoText.h"

#include <algorithm>

void NewLines::AddLine(std::vector<std::uint32_t> displayStarts)
{
    displayStarts_.push_back(std::move(displayStarts));
}

MemoText::MemoText() : displayEnds_{0}, lineStarts_{0, 1}, displayStarts_(1) {}

TextLine MemoText::Line(std::size_t line) const
{
    const std::size_t first = lineStarts_[line];
    const std::size_t end = lineStarts_[line + 1];
    const std::uint64_t begin = first == 0 ? 0 : displayEnds_[first - 1];
    TextLine result{displayStarts_[line],
                    std::string_view(bytes_).substr(begin, displayEnds_[end - 1] - begin),
                    {}};
    for (std::size_t i = first; i + 1 < end; ++i)
        result.byteStarts.push_back(static_cast<std::uint32_t>(displayEnds_[i] - begin));
    return result;
}

void MemoText::Replace(std::size_t first, std::size_t removed, NewLines added)
{
    const std::size_t firstDisplay = lineStarts_[first];
    const std::size_t endDisplay = lineStarts_[first + removed];
    const std::uint64_t firstByte = firstDisplay == 0 ? 0 : displayEnds_[firstDisplay - 1];
    const std::uint64_t endByte = endDisplay == 0 ? 0 : displayEnds_[endDisplay - 1];
    const std::size_t addedDisplay = added.displayEnds_.size();

    if (first == 0 && removed + 1 == lineStarts_.size()) {
        // The whole text: take the new lines as they are.
        bytes_ = std::move(added.bytes_);
        displayEnds_ = std::move(added.displayEnds_);
        displayStarts_ = std::move(added.displayStarts_);
    } else {
        bytes_.replace(firstByte, endByte - firstByte, added.bytes_);
        const auto at = displayEnds_.begin() + static_cast<std::ptrdiff_t>(firstDisplay);
        const auto tail =
            displayEnds_.erase(at, displayEnds_.begin() + static_cast<std::ptrdiff_t>(endDisplay));
        const auto inserted =
            displayEnds_.insert(tail, added.displayEnds_.begin(), added.displayEnds_.end());
        std::for_each(inserted, inserted + static_cast<std::ptrdiff_t>(addedDisplay),
                      [firstByte](std::uint64_t& end) { end += firstByte; });
        const std::uint64_t grown = added.bytes_.size();
        const std::uint64_t shrunk = endByte - firstByte;
        std::for_each(inserted + static_cast<std::ptrdiff_t>(addedDisplay), displayEnds_.end(),
                      [grown, shrunk](std::uint64_t& end) { end = end + grown - shrunk; });
        const auto line = displayStarts_.begin() + static_cast<std::ptrdiff_t>(first);
        const auto afterLine =
            displayStarts_.erase(line, line + static_cast<std::ptrdiff_t>(removed));
        displayStarts_.insert(afterLine, std::make_move_iterator(added.displayStarts_.begin()),
                              std::make_move_iterator(added.displayStarts_.end()));
    }
    // The first display line of every text line, counted anew from the first changed one.
    lineStarts_.resize(displayStarts_.size() + 1);
    for (std::size_t line = first; line < displayStarts_.size(); ++line)
        lineStarts_[line + 1] =
            lineStarts_[line] + static_cast<std::uint32_t>(displayStarts_[line].size() + 1);
}
