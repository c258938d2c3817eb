#include "DisplayLineBreaker.h"

#include "CharacterClasses.h"
#include "LineBreaks.h"

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr char16_t kBlank = u' ';
constexpr char16_t kTab = u'\t';

// Steps through a text by whole characters: grapheme clusters, as the text layout breaks them.
class CharacterSteps
{
public:
    explicit CharacterSteps(QStringView text) : text_(text)
    {
        if (!character_classes::OneCharacterPerUnit(text))
            finder_.emplace(QTextBoundaryFinder::Grapheme, text.data(),
                            static_cast<int>(text.size()));
    }

    qsizetype Next(qsizetype position)
    {
        if (!finder_)
            return position + 1;
        finder_->setPosition(static_cast<int>(position));
        const qsizetype next = finder_->toNextBoundary();
        return next < 0 ? text_.size() : next;
    }

private:
    QStringView text_;
    std::optional<QTextBoundaryFinder> finder_;
};

} // namespace

qreal AdvanceAt(const Advances& advances, QStringView character, qreal x)
{
    if (character.size() == 1 && character.front() == QLatin1Char('\t')) {
        const qreal tabStop = advances.TabStop();
        return tabStop - std::fmod(x, tabStop);
    }
    return advances.Of(character);
}

std::vector<std::uint32_t> BreakDisplayLines(QStringView text, const Advances& advances,
                                             qreal lineWidth, qreal* wholeFrom)
{
    std::vector<std::uint32_t> starts;
    qreal widest = 0;
    // Most record lines are short printable ASCII: one character a code unit, no tab, no
    // separator; one that fits is added up without stepping through its characters.
    if (character_classes::IsPrintableAscii(text)) {
        const qreal width = advances.AsciiWidth(text, lineWidth);
        if (width <= lineWidth) {
            if (wholeFrom != nullptr)
                *wholeFrom = width;
            return starts;
        }
    }
    CharacterSteps steps(text);
    const qsizetype length = text.size();
    qsizetype lineStart = 0;
    while (lineStart < length) {
        qreal x = 0;
        qsizetype lastBlank = -1;
        qsizetype position = lineStart;
        bool separator = false;
        while (position < length) {
            const char16_t unit = text[position].unicode();
            if (line_breaks::EndsDisplayLine(text[position])) {
                ++position;
                separator = true;
                break;
            }
            const qsizetype next = steps.Next(position);
            const qreal width = AdvanceAt(advances, text.sliced(position, next - position), x);
            if (x + width > lineWidth && position > lineStart)
                break; // this character does not fit
            x += width;
            if (unit == kBlank)
                lastBlank = position;
            position = next;
        }
        if (separator || position >= length)
            widest = std::max(widest, x);
        if (separator) {
            // Even at the end: a separator there leaves an empty display line after it.
            starts.push_back(static_cast<std::uint32_t>(position));
            lineStart = position;
            continue;
        }
        if (position >= length)
            break; // the rest fits
        widest = std::numeric_limits<qreal>::infinity();
        qsizetype end = position; // at the edge, unless a blank gives a better place
        if (text[position].unicode() == kTab) {
            end = position + 1; // a tab past the edge hangs there, as the layout draws it
        } else if (text[position].unicode() == kBlank) {
            while (end < length && text[end].unicode() == kBlank)
                ++end; // the run of blanks hangs past the edge
        } else if (lastBlank >= lineStart) {
            end = lastBlank + 1;
        }
        if (end >= length)
            break;
        starts.push_back(static_cast<std::uint32_t>(end));
        lineStart = end;
    }
    if (wholeFrom != nullptr)
        *wholeFrom = widest;
    return starts;
}
