#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One text line of the memo as a click reads it.
struct TextLine
{
    // Where its display lines after the first start, as UTF-16 positions in the line's text.
    std::vector<std::uint32_t> displayStarts;
    // Its display lines in code page 949, one after another, each without a line separator and
    // cut at 4096 bytes.
    std::string bytes;
    // Where its display lines after the first start in `bytes`.
    std::vector<std::uint32_t> byteStarts;

    std::size_t DisplayLineCount() const { return displayStarts.size() + 1; }
    std::string_view DisplayLine(std::size_t line) const;
};

// The memo's own model of its text: every text line, kept by the document layout as the
// document changes, so that reading the display lines asks nothing of Qt's document.
class MemoText
{
public:
    MemoText();

    std::size_t LineCount() const { return lines_.size(); }
    const TextLine& Line(std::size_t line) const { return lines_[line]; }
    // Replaces text lines [first, first + removed) by `added` empty lines, to be Set.
    void Replace(std::size_t first, std::size_t removed, std::size_t added);
    void Set(std::size_t line, TextLine value);

    // The display lines of the whole text.
    std::size_t DisplayLineCount() const { return displayLines_; }
    // Display line `index` (from 0); empty past the end. Reading on in order is a step, not a
    // search.
    std::string_view DisplayLine(std::size_t index) const;
    std::string_view LastDisplayLine() const
    {
        return lines_.back().DisplayLine(lines_.back().DisplayLineCount() - 1);
    }

private:
    void Changed();

    std::vector<TextLine> lines_;
    std::size_t displayLines_ = 1;
    // Where the last display line was read, so that reading on is a step.
    mutable std::size_t cursorLine_ = 0;
    mutable std::size_t cursorFirst_ = 0; // display line index of the cursor line's first
    // Display lines before each text line, built when a read jumps.
    mutable std::vector<std::size_t> firstDisplayLine_;
    mutable bool firstsValid_ = false;
};
