#include "MemoText.h"

#include <algorithm>
#include <iterator>

void LineChunk::AppendLine(const LineChunk& from, std::size_t line)
{
    const auto firstDisplay = static_cast<std::uint32_t>(from.LineStart(line));
    const auto endDisplay = static_cast<std::uint32_t>(from.LineStart(line + 1));
    const std::uint32_t firstByte = firstDisplay == 0 ? 0 : from.displayEnds[firstDisplay - 1];
    const auto base = static_cast<std::uint32_t>(bytes.size());
    bytes.append(from.bytes, firstByte, from.displayEnds[endDisplay - 1] - firstByte);
    for (std::uint32_t display = firstDisplay; display < endDisplay; ++display)
        displayEnds.push_back(from.displayEnds[display] - firstByte + base);
    lineStarts.push_back(static_cast<std::uint32_t>(displayEnds.size()));
    const std::span<const std::uint32_t> lineStarts16 = from.DisplayStarts(line);
    starts.insert(starts.end(), lineStarts16.begin(), lineStarts16.end());
    wholeFrom = std::max(wholeFrom, from.wholeFrom); // the line's own is not kept
}

NewLines::NewLines(std::size_t chunkLines) : chunkLines_(std::max<std::size_t>(chunkLines, 1)) {}

void NewLines::EndDisplayLine()
{
    current_.displayEnds.push_back(static_cast<std::uint32_t>(current_.bytes.size()));
}

void NewLines::AddLine(const std::vector<std::uint32_t>& displayStarts, double wholeFrom)
{
    current_.lineStarts.push_back(static_cast<std::uint32_t>(current_.displayEnds.size()));
    current_.starts.insert(current_.starts.end(), displayStarts.begin(), displayStarts.end());
    current_.wholeFrom = std::max(current_.wholeFrom, wholeFrom);
    EndLine();
}

void NewLines::AddLine(const LineChunk& from, std::size_t line)
{
    current_.AppendLine(from, line);
    EndLine();
}

void NewLines::EndLine()
{
    ++count_;
    if (current_.Lines() >= chunkLines_)
        EndChunk();
}

void NewLines::EndChunk()
{
    // Most chunks never change once made: a chunk keeps no room to grow into (a key typed into
    // one changes its bytes in place, and only that chunk grows).
    current_.bytes.shrink_to_fit();
    current_.displayEnds.shrink_to_fit();
    if (current_.displayEnds.size() == current_.Lines())
        current_.lineStarts = std::vector<std::uint32_t>();
    else
        current_.lineStarts.shrink_to_fit();
    current_.starts.shrink_to_fit();
    chunks_.push_back(std::move(current_));
    current_ = LineChunk();
}

std::vector<LineChunk> NewLines::TakeChunks()
{
    // The last chunk is mostly not full and has not been closed yet.
    if (current_.Lines() > 0)
        EndChunk();
    count_ = 0;
    std::vector<LineChunk> taken = std::move(chunks_);
    chunks_.clear();
    return taken;
}

MemoText::MemoText(std::size_t chunkLines) : chunkLines_(std::max<std::size_t>(chunkLines, 1))
{
    // One empty text line, as an empty document has.
    NewLines empty;
    empty.EndDisplayLine();
    empty.AddLine(std::vector<std::uint32_t>(), 0);
    chunks_ = empty.TakeChunks();
    CountFrom(0);
}

std::size_t MemoText::ChunkOf(const std::vector<std::size_t>& firsts, std::size_t index,
                              std::size_t near)
{
    // Lines are mostly read in order: the next chunk is the likeliest.
    if (near + 2 < firsts.size() && firsts[near + 1] <= index && index < firsts[near + 2])
        return near + 1;
    const auto after = std::upper_bound(firsts.begin(), firsts.end(), index);
    return static_cast<std::size_t>(std::distance(firsts.begin(), after)) - 1;
}

void MemoText::Replace(std::size_t first, std::size_t removed, NewLines added)
{
    std::vector<LineChunk> addedChunks = added.TakeChunks();
    if (first == 0 && removed == LineCount()) {
        chunks_ = std::move(addedChunks);
        if (chunks_.empty())
            chunks_.emplace_back();
        CountFrom(0);
        return;
    }
    if (removed == 1 && ReplacedInPlace(first, addedChunks))
        return;
    // The chunks that hold the removed lines, or the line the new ones go before, and a small
    // neighbour on either side, so that edits leave no trail of small chunks behind.
    const std::size_t end = first + removed;
    std::size_t firstChunk = ChunkOf(lineFirst_, std::min(first, LineCount() - 1), lineCursor_);
    std::size_t lastChunk = removed == 0 ? firstChunk : ChunkOf(lineFirst_, end - 1, firstChunk);
    const std::size_t small = chunkLines_ / 2;
    if (firstChunk > 0 && chunks_[firstChunk - 1].Lines() < small)
        --firstChunk;
    if (lastChunk + 1 < chunks_.size() && chunks_[lastChunk + 1].Lines() < small)
        ++lastChunk;

    NewLines rebuilt(chunkLines_);
    const auto addNew = [&] {
        for (const LineChunk& newLines : addedChunks) {
            for (std::size_t n = 0; n < newLines.Lines(); ++n)
                rebuilt.AddLine(newLines, n);
        }
        addedChunks.clear();
    };
    for (std::size_t chunk = firstChunk; chunk <= lastChunk; ++chunk) {
        const LineChunk& lines = chunks_[chunk];
        const std::size_t chunkFirst = lineFirst_[chunk];
        for (std::size_t line = 0; line < lines.Lines(); ++line) {
            const std::size_t number = chunkFirst + line;
            if (number == first)
                addNew();
            if (number < first || number >= end)
                rebuilt.AddLine(lines, line);
        }
    }
    addNew(); // new lines after the last one
    std::vector<LineChunk> replacement = rebuilt.TakeChunks();
    const auto from = std::next(chunks_.begin(), static_cast<std::ptrdiff_t>(firstChunk));
    const auto to = std::next(chunks_.begin(), static_cast<std::ptrdiff_t>(lastChunk + 1));
    if (replacement.size() == lastChunk + 1 - firstChunk) {
        // The chunks are put in place, not every later chunk moved out and back.
        std::move(replacement.begin(), replacement.end(), from);
    } else {
        const auto at = chunks_.erase(from, to);
        chunks_.insert(at, std::make_move_iterator(replacement.begin()),
                       std::make_move_iterator(replacement.end()));
    }
    if (chunks_.empty())
        chunks_.emplace_back();
    CountFrom(firstChunk);
}

bool MemoText::ReplacedInPlace(std::size_t line, const std::vector<LineChunk>& added)
{
    // A key typed into a line of records: one display line replaced by one, in a chunk whose
    // lines are each one display line. Only its bytes change, in place; no count moves.
    if (added.size() != 1 || added[0].Lines() != 1 || added[0].DisplayLines() != 1)
        return false;
    const std::size_t at = ChunkOfLine(line);
    LineChunk& chunk = chunks_[at];
    if (!chunk.lineStarts.empty())
        return false;
    const std::size_t local = line - lineFirst_[at];
    const std::uint32_t begin = local == 0 ? 0 : chunk.displayEnds[local - 1];
    const std::uint32_t end = chunk.displayEnds[local];
    const std::string& bytes = added[0].bytes;
    chunk.bytes.replace(begin, end - begin, bytes);
    const auto moved = static_cast<std::int64_t>(bytes.size()) - (end - begin);
    for (std::size_t display = local; display < chunk.displayEnds.size(); ++display)
        chunk.displayEnds[display] = static_cast<std::uint32_t>(chunk.displayEnds[display] + moved);
    chunk.wholeFrom = std::max(chunk.wholeFrom, added[0].wholeFrom);
    window_ = Window(); // the chunk's bytes may have moved
    return true;
}

std::vector<MemoText::LineRun> MemoText::LinesToBreakAt(double lineWidth) const
{
    std::vector<LineRun> runs;
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
        const LineChunk& lines = chunks_[c];
        if (lines.wholeFrom <= lineWidth && lines.DisplayLines() == lines.Lines())
            continue;
        if (!runs.empty() && runs.back().first + runs.back().count == lineFirst_[c])
            runs.back().count += lines.Lines();
        else
            runs.push_back({lineFirst_[c], lines.Lines()});
    }
    return runs;
}

// Running sums: chunks of 512 and 188 lines give {0, 512, 700}. The entries up to `chunk` must
// still be right, which holds when nothing before it changed.
void MemoText::CountFrom(std::size_t chunk)
{
    chunk = std::min(chunk, chunks_.size());
    lineFirst_.resize(chunks_.size() + 1);
    displayFirst_.resize(chunks_.size() + 1);
    if (chunk == 0)
        lineFirst_[0] = displayFirst_[0] = 0;
    for (std::size_t c = chunk; c < chunks_.size(); ++c) {
        lineFirst_[c + 1] = lineFirst_[c] + chunks_[c].Lines();
        displayFirst_[c + 1] = displayFirst_[c] + chunks_[c].DisplayLines();
    }
    // The old cursors could point past the end of a shorter list. The empty window makes the next
    // DisplayLine look its chunk up again.
    lineCursor_ = displayCursor_ = 0;
    window_ = Window(); // the chunks may have moved
}

// `displayLine` must exist, which DisplayLine checks first. The pointers lead into the chunk's own
// buffers and hold until the next Replace.
void MemoText::MoveWindowTo(std::size_t displayLine) const
{
    const std::size_t chunk = displayCursor_ = ChunkOf(displayFirst_, displayLine, displayCursor_);
    const LineChunk& lines = chunks_[chunk];
    window_ = {lines.bytes.data(), lines.displayEnds.data(), displayFirst_[chunk],
               lines.DisplayLines()};
}
