#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One text line of the memo as a click reads it: where its display lines start in its UTF-16
// text, and the same display lines in code page 949 with where they start in those bytes.
struct TextLine
{
    std::span<const std::uint32_t> displayStarts; // UTF-16 positions of the lines after the first
    std::string_view bytes; // each display line without a line separator, cut at 4096 bytes
    std::vector<std::uint32_t> byteStarts; // positions in `bytes` of the lines after the first
};

// Text lines to go into a MemoText, added one after another.
class NewLines
{
public:
    // Starts a text line whose display lines after the first start at `displayStarts`.
    void AddLine(std::vector<std::uint32_t> displayStarts);
    // Appends to the bytes of the text line's current display line.
    std::string& Bytes() { return bytes_; }
    // Ends the current display line; the next bytes belong to the line's next one.
    void EndDisplayLine() { displayEnds_.push_back(bytes_.size()); }
    std::size_t Count() const { return displayStarts_.size(); }

private:
    friend class MemoText;
    std::string bytes_;
    std::vector<std::uint64_t> displayEnds_; // in bytes_, one per display line
    std::vector<std::vector<std::uint32_t>> displayStarts_;
};

// The memo's own model of its text: every display line's bytes one after another, as a click
// reads them, and each text line's display lines, kept by the document layout as the document
// changes so that reading the lines asks nothing of Qt's document.
class MemoText
{
public:
    MemoText();

    std::size_t LineCount() const { return displayStarts_.size(); }
    // Where the display lines of text line `line` after the first start, in UTF-16 positions.
    std::span<const std::uint32_t> DisplayStarts(std::size_t line) const
    {
        return displayStarts_[line];
    }
    std::size_t DisplayLineCountOf(std::size_t line) const
    {
        return lineStarts_[line + 1] - lineStarts_[line];
    }
    TextLine Line(std::size_t line) const;
    // Replaces text lines [first, first + removed) by `added`.
    void Replace(std::size_t first, std::size_t removed, NewLines added);

    // The display lines of the whole text.
    std::size_t DisplayLineCount() const { return displayEnds_.size(); }
    // Display line `index` (from 0); empty past the end.
    std::string_view DisplayLine(std::size_t index) const
    {
        if (index >= displayEnds_.size())
            return {};
        const std::uint64_t begin = index == 0 ? 0 : displayEnds_[index - 1];
        return std::string_view(bytes_).substr(begin, displayEnds_[index] - begin);
    }

private:
    std::string bytes_;
    std::vector<std::uint64_t> displayEnds_; // in bytes_, one per display line
    std::vector<std::uint32_t> lineStarts_;  // first display line of each text line, and the end
    std::vector<std::vector<std::uint32_t>> displayStarts_; // per text line
};
