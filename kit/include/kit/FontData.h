#pragma once
// The kit's generated-font format: plain constant data that the font generator
// (tools/fontgen) writes as C++ source and the text renderer reads.
#include <cstdint>

namespace kit {

// One glyph. Its alpha pixels start at FontData::pixels + dataOffset: `height`
// rows of `width` pixels at FontData::bitsPerPixel each, the first pixel in the
// lowest bits of a byte. With FontData::byteAlignedRows every row starts on a
// new byte; otherwise the rows are packed one after the other.
struct GlyphNode {
    uint32_t dataOffset;
    uint16_t unicode;          // UTF-16 unit; glyphs are sorted by it
    uint8_t width;             // pixels
    uint8_t height;            // pixels
    int8_t top;                // rows from the glyph's top row up to the baseline (may be negative)
    int8_t left;               // left bearing: pixels from the pen position to the first column
    uint8_t advance;           // pen advance in pixels
    uint16_t kerningTablePos;  // first entry of this glyph's pairs in FontData::kerning
    uint8_t kerningPairs;      // number of pairs (the glyph is the second character of each)
    uint8_t flags;             // reserved, 0
};

// A kerning pair: when `previous` precedes the glyph, the glyph moves by `distance` pixels.
struct KerningNode {
    uint16_t previous;
    int8_t distance;
};

struct FontData {
    const GlyphNode* glyphs;  // sorted by unicode
    uint16_t glyphCount;
    const uint8_t* pixels;
    const KerningNode* kerning;
    uint16_t kerningCount;
    uint16_t lineHeight;   // pixels from one line's top to the next line's top
    uint16_t baseline;     // pixels from the line's top to the baseline
    uint8_t bitsPerPixel;  // 2 or 4 (alpha levels 0..3 or 0..15)
    bool byteAlignedRows;
    uint8_t maxLeftOverhang;
    uint8_t maxRightOverhang;
    uint16_t fallbackChar;  // drawn for characters the font lacks ('?'); 0 = none
    uint16_t ellipsisChar;  // U+2026 or 0 = none
};

}  // namespace kit
