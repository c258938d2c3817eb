#pragma once

#include <QRect>
#include <cstdint>
#include <vector>

// Which pixels of an area are already hidden by opaque shapes drawn on top. Lets a painter
// walk its shapes from the topmost down and skip those nothing would be seen of.
class CoverageMask
{
public:
    explicit CoverageMask(const QRect& area);

    // True when every pixel of `rect` inside the area is covered; outside counts as covered.
    bool Covered(const QRect& rect) const;
    void Cover(const QRect& rect);

private:
    using Word = std::uint64_t;
    static constexpr int kBits = 64;

    QRect area_;
    int wordsPerRow_ = 0;
    std::vector<Word> bits_;
};
