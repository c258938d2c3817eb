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
// A paste goes in pieces. As long as the whole paste promises to take less than a twentieth of a
// second (estimated from the pace of its first pieces), the pieces go in at once, inside the call.
// A longer paste leaves the rest to the program's own event loop: Start returns, and each later
// piece runs from a timer, with the windows painting in between, so that no pause reaches the tenth
// of a second a user notices. Once it has taken or promises to take `noticeable` (from about half a
// second a user takes the program for stuck) it shows a progress dialog "붙여넣는 중…". Clicks and
// drops meanwhile are refused; what the user types is kept and handed, in order, to the widget that
// had the focus once the edit is over (LongEditInput). Whether windows may close meanwhile is the
// program's to say: WentOnLater and Finished tell it when such an edit begins and ends. The caller
// that asked for the paste (a key, a menu's action, a drop) is gone from the stack by then, so the
// event loop may delete or re-enter it freely. The dialog has no way to stop the paste: stopping
// half-way would leave half a paste.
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
