/*
 * Reads glyphs, kerning and pixel coverage from font tables. Lookup is a binary search, so the
 * glyphs must be sorted by ascending unicode.
 */
#include "kit/Font.h"

#include <cstddef>

namespace kit {

const GlyphNode* findGlyph(const FontData& font, Unicode c) {
    int lo = 0, hi = int(font.glyphCount) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const uint16_t u = font.glyphs[mid].unicode;
        if (u == c) return &font.glyphs[mid];
        if (u < c) lo = mid + 1;
        else hi = mid - 1;
    }
    return nullptr;
}

const GlyphNode* findGlyphOrFallback(const FontData& font, Unicode c) {
    if (const GlyphNode* g = findGlyph(font, c)) return g;
    // A fallbackChar of 0 means that the font has no fallback.
    return font.fallbackChar ? findGlyph(font, font.fallbackChar) : nullptr;
}

int kerning(const FontData& font, Unicode previous, const GlyphNode& glyph) {
    // A previous of 0 stands for no preceding character, as at the start of a run.
    if (previous == 0 || glyph.kerningPairs == 0 || !font.kerning) return 0;
    for (int i = 0; i < glyph.kerningPairs; ++i) {
        const int idx = glyph.kerningTablePos + i;
        if (idx >= font.kerningCount) break;
        if (font.kerning[idx].previous == previous) return font.kerning[idx].distance;
    }
    return 0;
}

uint8_t glyphAlpha(const FontData& font, const GlyphNode& glyph, int col, int row) {
    const int bpp = font.bitsPerPixel;
    const uint8_t* base = font.pixels + glyph.dataOffset;
    size_t bit;
    if (font.byteAlignedRows) {
        // Rounds up to whole bytes: 5 pixels at 4 bpp take 20 bits, so (20 + 7) / 8 = 3.
        const size_t rowBytes = (size_t(glyph.width) * bpp + 7) / 8;
        bit = size_t(row) * rowBytes * 8 + size_t(col) * bpp;
    } else {
        bit = (size_t(row) * glyph.width + col) * bpp;
    }
    const unsigned mask = (1u << bpp) - 1;
    // The first pixel is in the lowest bits. At 4 bpp, column 3 of row 0 starts at bit 12: byte 1,
    // shifted by 4.
    const unsigned v = (base[bit / 8] >> (bit % 8)) & mask;
    // Level v of (2^bpp - 1) as 0..255: 17 per level at 4 bpp, 85 at 2 bpp.
    return uint8_t(v * (255 / mask));
}

int depthBelowLine(const FontData& font) {
    int deepest = 0;
    for (uint16_t i = 0; i < font.glyphCount; ++i) {
        const GlyphNode& g = font.glyphs[i];
        // With baseline 20, top 3, height 10 and lineHeight 24, bottom is 27 and the glyph reaches
        // 3 below the line.
        const int bottom = int(font.baseline) - int(g.top) + int(g.height);
        if (bottom - int(font.lineHeight) > deepest) deepest = bottom - int(font.lineHeight);
    }
    return deepest;
}

}  // namespace kit
