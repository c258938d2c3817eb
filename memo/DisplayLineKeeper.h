#pragma once

#include "CharacterClasses.h"
#include "DisplayLineBreaker.h"
#include "MemoText.h"

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Cp949Converter;

// The memo's display lines as the month command reads them (MemoText): each text line broken by
// the memo's rule and converted to code page 949 bytes. It is told which text lines were
// replaced and what they hold now, and knows nothing of Qt's document: the document layout
// tells it each change and lays the blocks out from the line starts it keeps.
class DisplayLineKeeper
{
public:
    DisplayLineKeeper();
    ~DisplayLineKeeper();

    const MemoText& Text() const { return text_; }

    // New text lines, each broken and converted as it is added, in order.
    class LineBatch
    {
    public:
        // Each line broken into display lines of at most `lineWidth`, its characters taking the
        // room `widths` gives them.
        LineBatch(DisplayLineKeeper& keeper, const Advances& widths, qreal lineWidth);

        // Adds a text line; gives its count of display lines. Where shaping may keep characters
        // together that the rule would part, the lines drawn are what the user sees, so they
        // are what is read: `drawnStarts(ruleStarts)` lays the line out from the rule's starts
        // and gives where the drawn lines after the first start.
        template <class DrawnStarts> std::size_t Add(QStringView text, DrawnStarts&& drawnStarts)
        {
            qreal wholeFrom = 0;
            std::vector<std::uint32_t> starts =
                BreakDisplayLines(text, widths_, lineWidth_, &wholeFrom);
            if (!character_classes::IsPlainText(text)) {
                starts = drawnStarts(std::span<const std::uint32_t>(starts));
                wholeFrom = kUnknownWidth; // shaping may part it otherwise at any width
            }
            return AddBroken(text, std::move(starts), wholeFrom);
        }

        // Adds the new text of kept text line `line`, changed from `changedAt` on and still one
        // text line: only what the change may move is broken anew.
        template <class DrawnStarts>
        std::size_t AddChanged(QStringView text, std::size_t line, int changedAt,
                               DrawnStarts&& drawnStarts)
        {
            if (!character_classes::IsPlainText(text))
                return Add(text, drawnStarts);
            return AddChangedPlain(text, line, changedAt);
        }

    private:
        friend class DisplayLineKeeper;

        std::size_t AddChangedPlain(QStringView text, std::size_t line, int changedAt);
        static constexpr qreal kUnknownWidth = std::numeric_limits<qreal>::infinity();

        // Adds a text line whose display lines after the first start at `starts`, parted at its
        // separators only from the width `wholeFrom` on; the first `kept` of them are those of
        // kept text line `keptOf` as they stand.
        std::size_t AddBroken(QStringView text, std::vector<std::uint32_t> starts, qreal wholeFrom,
                              std::size_t kept = 0, std::size_t keptOf = 0);

        DisplayLineKeeper& keeper_;
        const Advances& widths_;
        qreal lineWidth_;
        NewLines lines_;
    };

    // Text lines [first, first + removed) are replaced by the batch's lines.
    void Replace(std::size_t first, std::size_t removed, LineBatch batch);

private:
    MemoText text_;
    std::unique_ptr<Cp949Converter> converter_;
    std::string encoded_; // reused for every conversion
};
