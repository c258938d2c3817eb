/*
 * Keeps a running total of display lines while text lines are replaced and filled, and finds a
 * display line by its index across the whole text. Edits go through Replace, then Set for each new
 * line; both drop the read position and the table of firsts, which the next reads rebuild as
 * needed. The views handed out point into the stored lines, so an edit can invalidate them.
 */
#include "MemoText.h"

#include <algorithm>

std::string_view TextLine::DisplayLine(std::size_t line) const
{
    const std::size_t begin = line == 0 ? 0 : byteStarts[line - 1];
    const std::size_t end = line < byteStarts.size() ? byteStarts[line] : bytes.size();
    return std::string_view(bytes).substr(begin, end - begin);
}

MemoText::MemoText() : lines_(1) {}

void MemoText::Replace(std::size_t first, std::size_t removed, std::size_t added)
{
    // The old counts must come off before the lines are reset below.
    for (std::size_t i = first; i < first + removed; ++i)
        displayLines_ -= lines_[i].DisplayLineCount();
    const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(first);
    if (added >= removed) {
        std::for_each(at, at + static_cast<std::ptrdiff_t>(removed),
                      [](TextLine& line) { line = TextLine(); });
        lines_.insert(at + static_cast<std::ptrdiff_t>(removed), added - removed, TextLine());
    } else {
        std::for_each(at, at + static_cast<std::ptrdiff_t>(added),
                      [](TextLine& line) { line = TextLine(); });
        lines_.erase(at + static_cast<std::ptrdiff_t>(added),
                     at + static_cast<std::ptrdiff_t>(removed));
    }
    displayLines_ += added; // one each until Set
    Changed();
}

void MemoText::Set(std::size_t line, TextLine value)
{
    displayLines_ -= lines_[line].DisplayLineCount();
    lines_[line] = std::move(value);
    displayLines_ += lines_[line].DisplayLineCount();
    Changed();
}

void MemoText::Changed()
{
    cursorLine_ = 0;
    cursorFirst_ = 0;
    firstsValid_ = false;
}

std::string_view MemoText::DisplayLine(std::size_t index) const
{
    if (index >= displayLines_)
        return {};
    const auto within = [this, index] {
        return index >= cursorFirst_ &&
               index < cursorFirst_ + lines_[cursorLine_].DisplayLineCount();
    };
    if (!within()) {
        const std::size_t next = cursorFirst_ + lines_[cursorLine_].DisplayLineCount();
        // The check against displayLines_ above ensures that another text line follows.
        if (index == next) {
            ++cursorLine_;
            cursorFirst_ = next;
        } else {
            if (!firstsValid_) {
                firstDisplayLine_.resize(lines_.size());
                std::size_t first = 0;
                for (std::size_t i = 0; i < lines_.size(); ++i) {
                    firstDisplayLine_[i] = first;
                    first += lines_[i].DisplayLineCount();
                }
                firstsValid_ = true;
            }
            const auto after =
                std::upper_bound(firstDisplayLine_.begin(), firstDisplayLine_.end(), index);
            cursorLine_ = static_cast<std::size_t>(after - firstDisplayLine_.begin()) - 1;
            cursorFirst_ = firstDisplayLine_[cursorLine_];
        }
    }
    return lines_[cursorLine_].DisplayLine(index - cursorFirst_);
}
