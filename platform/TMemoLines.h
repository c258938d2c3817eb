#pragma once

#include "Cp949Converter.h"

#include <QFont>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTextBlock>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QTextDocument;
class TMemoDocumentLayout;
struct TDisplayLines;

// The memo's text as the month command reads it: its DISPLAY lines, after word wrap, each as
// code page 949 bytes without the line break and cut at 4096 bytes. Count leaves out one final
// empty display line, so a text ending with a line break counts as without it.
//
// Every call sees the text as it stands. The text's blocks keep their display lines, already
// converted, in their user data; a block's are rebuilt only after a document change touched it
// or a relayout (width or font change) cleared it, so reading every line of an unchanged memo
// costs a step each. A memo that has never been shown is laid out at its own size first.
class TMemoLines final : public QObject
{
    Q_OBJECT

public:
    // Gives `memo` the document whose lines this object reads.
    explicit TMemoLines(QPlainTextEdit* memo);
    ~TMemoLines() override;

    std::int32_t Count()
    {
        Refresh();
        return count_;
    }
    // Display line `index` (from 0); empty past the end. Valid until the text or layout changes.
    std::string_view Get(std::int32_t index)
    {
        Refresh();
        if (cursorValid_ && index >= cursorFirstLine_ && index < cursorEndLine_)
            return CursorLine(index);
        return SeekAndGet(index);
    }
    std::string_view operator[](std::int32_t index) { return Get(index); }

    // Replaces the whole text; a "\n" is a line break.
    void SetText(const QString& text);
    QString Text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh()
    {
        if (allDirty_ || dirtyFirst_ <= dirtyLast_ || HiddenSizeChanged())
            RefreshSlow();
    }
    void RefreshSlow();
    bool HiddenSizeChanged() const;
    void LayOutHiddenMemo();
    void MarkChanged(int from, int charsAdded);
    void MarkAllDirty();
    const TDisplayLines& LinesOf(QTextBlock block);
    void RebuildBlock(QTextBlock block);
    bool FitsOnOneLine(QStringView text) const;
    void MeasurePlainCharacters();
    std::string_view CursorLine(int index) const;
    std::string_view SeekAndGet(int index);

    QPlainTextEdit* memo_;
    QTextDocument* document_;
    TMemoDocumentLayout* layout_;
    Cp949Converter converter_;
    std::string encoded_; // reused for every conversion

    // Advances of the printable ASCII characters in the document's font, and the width a line
    // may take, for telling without a text layout that a plain line cannot wrap.
    std::array<qreal, 95> plainAdvances_{};
    QFont measuredFont_;
    qreal lineWidth_ = 0;

    // Blocks whose display lines must be rebuilt: all of them, or the numbers in a range.
    bool allDirty_ = true;
    int dirtyFirst_ = 0;
    int dirtyLast_ = -1;
    int knownBlockCount_ = 1;
    // Display lines of the whole text, and Count's answer, as of the last refresh.
    int displayLines_ = 0;
    int count_ = 0;
    // The size the editor last handled a resize for; a hidden editor does not until shown.
    QSize laidOutSize_;

    // Where the last line was read, so that reading on in order is a step, not a search.
    bool cursorValid_ = false;
    QTextBlock cursorBlock_;
    int cursorFirstLine_ = 0;
    int cursorEndLine_ = 0;
    const TDisplayLines* cursorLines_ = nullptr;
};
