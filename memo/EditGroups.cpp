#include "EditGroups.h"

#include <iterator>

void EditGroups::Added()
{
    if (open_) {
        ++steps_[undoable_ - 1];
        return;
    }
    steps_.resize(undoable_); // a new edit ends what could be redone
    steps_.push_back(1);
    ++undoable_;
}

void EditGroups::Open()
{
    steps_.resize(undoable_);
    steps_.push_back(0);
    ++undoable_;
    open_ = true;
}

void EditGroups::Close()
{
    if (!open_)
        return;
    open_ = false;
    // An edit that added no step of its own (it went inside one of Qt's, as a short drop does)
    // is that step's.
    if (steps_[undoable_ - 1] == 0) {
        steps_.erase(std::next(steps_.begin(), static_cast<std::ptrdiff_t>(undoable_ - 1)));
        --undoable_;
    }
}

int EditGroups::Undo()
{
    return steps_[--undoable_];
}

int EditGroups::Redo()
{
    return steps_[undoable_++];
}

void EditGroups::UndoStackEmptied()
{
    if (open_)
        return; // the open edit's steps are still to come
    steps_.erase(steps_.begin(), std::next(steps_.begin(), static_cast<std::ptrdiff_t>(undoable_)));
    undoable_ = 0;
}

void EditGroups::RedoStackEmptied()
{
    steps_.resize(undoable_);
}
