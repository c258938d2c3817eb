#pragma once

#include <QStringView>

// The kinds of text the memo treats apart, each for a reason of its own; one place, so that
// where they differ is plain to see.
namespace character_classes {

// Every UTF-16 unit below U+0080: its code page 949 bytes are its units, one byte each, and no
// conversion is needed. Control characters included: they are bytes of the line all the same.
bool IsAscii(QStringView text);

// Printable ASCII only (U+0020 to U+007E): the characters a font's widest printable ASCII
// advance bounds, so that a line of them short enough is known to fit without measuring it.
// Tabs and control characters are measured.
bool IsPrintableAscii(QStringView text);

// Text the layout draws exactly as the advances add up and breaks exactly where told: printable
// ASCII, tabs, Hangul syllables and CJK characters, all drawn left to right. Other text (joined
// or reordered by shaping, right-to-left, soft hyphens, control characters) is laid out by the
// layout to learn where its lines end.
bool IsPlainText(QStringView text);

// Text whose every UTF-16 unit is a character of its own: nothing combines with what precedes
// it and no surrogate pairs, so it can be stepped through a unit at a time without looking for
// grapheme boundaries. Wider than plain text: control characters and most letters below U+0300
// are characters of their own even where the layout measures them itself.
bool OneCharacterPerUnit(QStringView text);

} // namespace character_classes
