#pragma once
// Laying out and drawing text: line feeds, alignment per line, wildcard
// substitution (each U+0002 takes the next wildcard buffer), word wrap at a
// width (between words, and between any two CJK characters; a word longer
// than the width is broken between characters), measuring, and rotation by
// 270 degrees. Missing glyphs are drawn as the font's fallback character.
#include <cstdint>

#include "kit/Color.h"
#include "kit/FontData.h"
#include "kit/Graphics.h"
#include "kit/Rect.h"
#include "kit/Types.h"

namespace kit {

// A text with up to two wildcard buffers, read one unit at a time without copying.
class TextIterator {
public:
    TextIterator() = default;
    TextIterator(const Unicode* text, const Unicode* wildcard1 = nullptr, const Unicode* wildcard2 = nullptr);
    // The next unit; 0 at the end (the iterator then stays at the end).
    Unicode next();
    bool atEnd() const;
    bool isNull() const { return text_ == nullptr; }

private:
    const Unicode* text_ = nullptr;
    const Unicode* wildcards_[2] = {nullptr, nullptr};
    const Unicode* inWildcard_ = nullptr;  // the wildcard being read, or null
    int usedWildcards_ = 0;
};

struct TextLayoutOptions {
    Alignment alignment = Alignment::Left;
    TextRotation rotation = TextRotation::None;
    // Lines wider than this are wrapped; 0 or less: no wrapping.
    int wrapWidth = 0;
};

struct TextExtent {
    int width = 0;   // the widest line (advances and kerning)
    int height = 0;  // lines x line height
    int lines = 0;
};

// The lines a box of `height` shows: those whose baseline lies inside it
// (at least one). The height those lines need is heightOfLines: full lines
// down to the last one's baseline.
int linesInHeight(const FontData& font, int height);
int heightOfLines(const FontData& font, int lines);

// Width of one line of plain text (no wildcards, stops at a line feed).
int textWidth(const FontData& font, const Unicode* text);

// The size of the unrotated text. A null text measures 0 x 0 with no lines.
TextExtent measureText(const FontData& font, const TextIterator& text, int wrapWidth = 0);

// Draws the text inside `box` (coordinates relative to g's origin): lines from
// the top, each aligned in the box's width (for rotated text: in its height,
// reading upwards from the bottom edge). Only the part inside g's clip and the
// box is drawn.
void drawText(const Graphics& g, const Rect& box, const FontData& font, const TextIterator& text,
              const TextLayoutOptions& options, Color color, uint8_t alpha = 255);

// Writes the substituted text as laid out: the lines joined by line feeds
// (spaces at wrapped breaks dropped). Returns the units written.
int wrapText(const FontData& font, const TextIterator& text, int wrapWidth, Unicode* dst, int dstSize);

// Writes the substituted text (at most dstSize-1 units) into dst; returns the units written.
int flattenText(const TextIterator& text, Unicode* dst, int dstSize);

bool isCjk(Unicode c);

}  // namespace kit
