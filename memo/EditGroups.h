#pragma once

#include <cstddef>
#include <vector>

// The memo's edits as the user made them, each as the number of Qt's undo steps it took: a
// typed word is one, a long paste one per piece. An undo or redo takes a whole edit back or
// forth, however many steps it took.
class EditGroups
{
public:
    // Qt added an undo step: part of the open edit, or an edit of its own.
    void Added();
    // The steps added from now until Close are one edit.
    void Open();
    void Close();

    bool CanUndo() const { return undoable_ > 0; }
    bool CanRedo() const { return undoable_ < steps_.size(); }
    // The steps of the edit to undo (or redo) next, counted as undone (or redone).
    int Undo();
    int Redo();

    // Qt has no step left to undo, or to redo.
    void UndoStackEmptied();
    void RedoStackEmptied();

private:
    std::vector<int> steps_;   // per edit, oldest first
    std::size_t undoable_ = 0; // edits [0, undoable_) are done, the rest undone
    bool open_ = false;
};
