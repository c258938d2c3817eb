#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A run of consecutive text lines of the memo's model: the unit an edit rebuilds, so that an
// edit costs what its own lines and their chunk cost, not what the whole text does.
struct LineChunk
{
    std::string bytes;                      // every display line's bytes, one after another
    std::vector<std::uint32_t> displayEnds; // in `bytes`, one per display line
    // The first display line of each text line, then the end; none once the chunk is complete
    // where every text line is one display line, as nearly every line of records is.
    std::vector<std::uint32_t> lineStarts{0};
    // UTF-16 positions of each text line's display lines after the first, line after line:
    // text line l has LineStart(l + 1) - LineStart(l) - 1 of them from LineStart(l) - l.
    std::vector<std::uint32_t> starts;
    // From this width on every text line here is parted at its line separators only, the
    // characters taking the room they took when the lines were broken.
    double wholeFrom = 0;

    std::size_t Lines() const
    {
        return lineStarts.empty() ? displayEnds.size() : lineStarts.size() - 1;
    }
    std::size_t LineStart(std::size_t line) const
    {
        return lineStarts.empty() ? line : lineStarts[line];
    }
    std::size_t DisplayLines() const { return displayEnds.size(); }
    std::string_view DisplayLine(std::size_t local) const
    {
        const std::uint32_t begin = local == 0 ? 0 : displayEnds[local - 1];
        return std::string_view(bytes).substr(begin, displayEnds[local] - begin);
    }
    std::span<const std::uint32_t> DisplayStarts(std::size_t line) const
    {
        const std::size_t first = LineStart(line);
        return std::span(starts).subspan(first - line, LineStart(line + 1) - first - 1);
    }
    // Appends text line `line` of `from` to this chunk, which is still being built.
    void AppendLine(const LineChunk& from, std::size_t line);
};

// Text lines to go into a MemoText, added one after another, in chunks of `chunkLines`.
class NewLines
{
public:
    explicit NewLines(std::size_t chunkLines = kChunkLines);

    // Appends to the bytes of the text line's current display line.
    std::string& Bytes() { return current_.bytes; }
    // Ends the current display line; the next bytes belong to the line's next one.
    void EndDisplayLine();
    // Ends a text line whose display lines after the first start at `displayStarts`, parted at
    // its line separators only from the width `wholeFrom` on.
    void AddLine(const std::vector<std::uint32_t>& displayStarts,
                 double wholeFrom = std::numeric_limits<double>::infinity());
    std::size_t Count() const { return count_; }
    // Appends text line `line` of `from`.
    void AddLine(const LineChunk& from, std::size_t line);

    // The lines in chunks; the object is empty afterwards.
    std::vector<LineChunk> TakeChunks();

    // How many text lines a chunk holds before the next begins.
    static constexpr std::size_t kChunkLines = 512;

private:
    void EndLine();
    void EndChunk();

    std::size_t chunkLines_;
    std::size_t count_ = 0;
    LineChunk current_;
    std::vector<LineChunk> chunks_;
};

// The memo's own model of its text: every display line's bytes, as a click reads them, and each
// text line's display lines, kept by the keeper of the display lines as the document changes so
// that reading the lines asks nothing of Qt's document. Text lines are held in chunks of a few
// hundred; reading display lines in order steps from one chunk to the next.
class MemoText
{
public:
    explicit MemoText(std::size_t chunkLines = NewLines::kChunkLines);

    std::size_t LineCount() const { return lineFirst_.back(); }
    // Where the display lines of text line `line` after the first start, in UTF-16 positions.
    std::span<const std::uint32_t> DisplayStarts(std::size_t line) const
    {
        const std::size_t chunk = ChunkOfLine(line);
        return chunks_[chunk].DisplayStarts(line - lineFirst_[chunk]);
    }
    std::size_t DisplayLineCountOf(std::size_t line) const
    {
        const std::size_t chunk = ChunkOfLine(line);
        const std::size_t local = line - lineFirst_[chunk];
        const LineChunk& lines = chunks_[chunk];
        return lines.LineStart(local + 1) - lines.LineStart(local);
    }
    // The bytes of display line `display` of text line `line`.
    std::string_view DisplayLineOf(std::size_t line, std::size_t display) const
    {
        const std::size_t chunk = ChunkOfLine(line);
        const LineChunk& lines = chunks_[chunk];
        return lines.DisplayLine(lines.LineStart(line - lineFirst_[chunk]) + display);
    }
    // Replaces text lines [first, first + removed) by `added`.
    void Replace(std::size_t first, std::size_t removed, NewLines added);

    // Text lines [first, first + count) held together.
    struct LineRun
    {
        std::size_t first;
        std::size_t count;
    };
    // The text lines whose display lines may change at `lineWidth`, the characters taking the
    // room they took when the lines were broken, as runs in order. Lines are left out only
    // where each is one display line, as a block is given when Qt lays the document out anew.
    std::vector<LineRun> LinesToBreakAt(double lineWidth) const;

    // The display lines of the whole text.
    std::size_t DisplayLineCount() const { return displayFirst_.back(); }
    // Display line `index` (from 0); empty past the end.
    std::string_view DisplayLine(std::size_t index) const
    {
        std::size_t local = index - window_.first;
        if (local >= window_.count) {
            if (index >= DisplayLineCount())
                return {};
            MoveWindowTo(index);
            local = index - window_.first;
        }
        const std::uint32_t begin = local == 0 ? 0 : window_.ends[local - 1];
        return {window_.bytes + begin, window_.ends[local] - begin};
    }

private:
    std::size_t ChunkOfLine(std::size_t line) const
    {
        std::size_t chunk = lineCursor_;
        if (line - lineFirst_[chunk] >= chunks_[chunk].Lines())
            chunk = lineCursor_ = ChunkOf(lineFirst_, line, chunk);
        return chunk;
    }
    // The chunk whose range in `firsts` holds `index`, looked for next to `near` first.
    static std::size_t ChunkOf(const std::vector<std::size_t>& firsts, std::size_t index,
                               std::size_t near);
    // Replaces text line `line` by `added` where that changes one chunk's bytes alone.
    bool ReplacedInPlace(std::size_t line, const std::vector<LineChunk>& added);
    void CountFrom(std::size_t chunk);
    void MoveWindowTo(std::size_t displayLine) const;

    std::size_t chunkLines_;
    std::vector<LineChunk> chunks_;
    std::vector<std::size_t> lineFirst_;    // first text line of each chunk, then the count
    std::vector<std::size_t> displayFirst_; // first display line of each chunk, then the count
    // The chunks last read, where the next reading most likely is. A click reads every display
    // line in order, twice, so the display lines' chunk is held as bare pointers: a line costs
    // two loads and no bounds checks.
    mutable std::size_t lineCursor_ = 0;
    mutable std::size_t displayCursor_ = 0;
    struct Window
    {
        const char* bytes = nullptr;
        const std::uint32_t* ends = nullptr;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    mutable Window window_;
};
