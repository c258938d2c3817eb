#pragma once

#include "TMemo.h"

class MemoDocumentLayout;
class MemoPaste;

// The memo's own parts, for the memo's code and its tests; the forms see TMemo.h only.
class TMemoPrivate
{
public:
    // The layout that breaks and draws the display lines.
    static MemoDocumentLayout& DocumentLayout(const TMemo& memo) { return *memo.layout_; }
    // The paste that puts text in; while a long one goes on, the memo takes no input.
    static MemoPaste& Paste(const TMemo& memo) { return *memo.paste_; }
};
