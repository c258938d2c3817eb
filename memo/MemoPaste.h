#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class QPlainTextEdit;
class QTextDocument;

// Puts text at an editor's cursor in place of its selection, as one undo step; a line feed, a
// carriage return with a line feed and a carriage return alone each break the line. Undo and
// redo of such a paste, as of any other edit, go through it too: they go in pieces alike.
//
// A paste goes in pieces, run by a LongEditRunner: at once inside the call while it is short,
// else from the event loop behind a progress dialog "붙여넣는 중…" ("실행 취소 중…" and
// "다시 실행 중…" for an undo and a redo). Whether windows may close meanwhile is the program's to
// say: WentOnLater and Finished tell it when such an edit begins and ends.
//
// Each piece is an edit block of its own, so an undo of the whole paste can go in pieces too.
// That relies on Qt's undo stack as tst_memolayoutcontract pins it: an edit block is one undo
// step, announced once by undoCommandAdded (a block inside another is part of the outer one);
// one undo() or redo() of the editor takes one step and announces nothing; a new edit empties
// the redo stack and a new text both, each saying so by redoAvailable or undoAvailable(false).
class MemoPaste final : public QObject
{
    Q_OBJECT

public:
    explicit MemoPaste(QPlainTextEdit& editor,
                       std::chrono::nanoseconds noticeable = std::chrono::milliseconds(500));
    ~MemoPaste() override;

    // Starts pasting `text`; false, doing nothing, while an earlier paste is still under way.
    bool Start(const QString& text);
    // Starts undoing (redoing) the last edit (the last undone), the whole edit however many
    // pieces it went in; false, doing nothing, while a paste goes on or when there is none.
    bool Undo();
    bool Redo();
    // Follows the edits of the editor's document; again after the editor was given another.
    void Follow(QTextDocument& document);
    // True from a Start (Undo, Redo) that did not finish inside the call until its last piece
    // is in.
    bool Running() const;
    // From when a paste counts as long; for tests that need a long paste of a short text.
    void SetNoticeable(std::chrono::nanoseconds noticeable);

signals:
    // A Start (Undo, Redo) returned with the rest of its edit left to the event loop.
    void WentOnLater();
    // The last piece of an edit that went on after its call returned is in.
    void Finished();

private:
    struct Private;
    std::unique_ptr<Private> d_;
};
