#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string_view>

class QString;
class TMemo;

// The memo's text as the month command reads it: its DISPLAY lines, broken as the memo draws
// them, each as code page 949 bytes without the line break and cut at 4096 bytes. Count leaves
// out one final empty display line, so a text ending with a line break counts as without it.
// Text an input method is still composing is not part of any line.
//
// Every call sees the text as it stands. The lines come from the memo's own model of its text,
// which holds every line's bytes as soon as it changes, so reading every line in order costs a
// step each, and nothing is asked of Qt's document. A hidden memo that was resized has its lines
// broken for the new width by the next Count, which a reading of the lines starts with.
class TMemoLines final : public QObject
{
    Q_OBJECT

public:
    explicit TMemoLines(TMemo* memo);
    ~TMemoLines() override;

    std::int32_t Count();
    // Display line `index` (from 0); empty past the end. Valid until the text or layout changes.
    std::string_view Get(std::int32_t index);
    std::string_view operator[](std::int32_t index) { return Get(index); }

    // Replaces the whole text; a "\n" is a line break. The memo then starts afresh: the caret at
    // the start, nothing selected, nothing to undo or redo, the text unmodified.
    void SetText(const QString& text);
    QString Text() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};
