/*
 * Keeps one bit per pixel of an area, in rows of 64-bit words. Covered and Cover both clip the
 * rectangle to the area, shift it to the area's origin and go through the words it touches, row by
 * row. Span picks the bits of each word that belong to the rectangle.
 */
#include "CoverageMask.h"

namespace {

// Bits first..last (inclusive) of one word set.
std::uint64_t Span(int first, int last)
{
    // Shifting a 64-bit value by 64 is undefined, so last = 63 is handled apart.
    const std::uint64_t upTo =
        last >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
    return upTo & ~((std::uint64_t{1} << first) - 1);
}

} // namespace

// An invalid area becomes an empty one without words. Widths round up to whole words: 100 pixels
// take 2.
CoverageMask::CoverageMask(const QRect& area)
    : area_(area.isValid() ? area : QRect()), wordsPerRow_((area_.width() + kBits - 1) / kBits),
      bits_(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(area_.height()))
{}

bool CoverageMask::Covered(const QRect& rect) const
{
    const QRect r = (rect & area_).translated(-area_.topLeft());
    if (r.isEmpty()) {
        return true;
    }
    const int firstWord = r.left() / kBits;
    const int lastWord = r.right() / kBits;
    for (int row = r.top(); row <= r.bottom(); ++row) {
        const Word* line = bits_.data() + static_cast<std::ptrdiff_t>(row) * wordsPerRow_;
        for (int w = firstWord; w <= lastWord; ++w) {
            // Columns 60 to 130 touch bits 60..63 of word 0, all of word 1 and bits 0..2 of word
            // 2.
            const int from = w == firstWord ? r.left() % kBits : 0;
            const int to = w == lastWord ? r.right() % kBits : kBits - 1;
            const Word wanted = Span(from, to);
            if ((line[w] & wanted) != wanted) {
                return false;
            }
        }
    }
    return true;
}

void CoverageMask::Cover(const QRect& rect)
{
    const QRect r = (rect & area_).translated(-area_.topLeft());
    if (r.isEmpty()) {
        return;
    }
    const int firstWord = r.left() / kBits;
    const int lastWord = r.right() / kBits;
    for (int row = r.top(); row <= r.bottom(); ++row) {
        Word* line = bits_.data() + static_cast<std::ptrdiff_t>(row) * wordsPerRow_;
        for (int w = firstWord; w <= lastWord; ++w) {
            const int from = w == firstWord ? r.left() % kBits : 0;
            const int to = w == lastWord ? r.right() % kBits : kBits - 1;
            line[w] |= Span(from, to);
        }
    }
}
