#pragma once
// Reading the generated fonts: glyph lookup, fallback, kerning and glyph pixels.
#include <cstdint>

#include "kit/FontData.h"
#include "kit/Types.h"

namespace kit {

// The glyph of `c`, or null when the font lacks it.
const GlyphNode* findGlyph(const FontData& font, Unicode c);
// The glyph of `c`, else the font's fallback character's glyph, else null.
const GlyphNode* findGlyphOrFallback(const FontData& font, Unicode c);
// Pixels that `glyph` moves when `previous` stands before it (0 without a pair).
int kerning(const FontData& font, Unicode previous, const GlyphNode& glyph);
// How many pixels the deepest glyph reaches below the bottom of the line (0 when
// every glyph stays inside it). A text area sized to its text grows by this much
// where such glyphs must show whole.
int depthBelowLine(const FontData& font);
// The coverage (0..255) of a glyph pixel, column `col`, row `row`.
uint8_t glyphAlpha(const FontData& font, const GlyphNode& glyph, int col, int row);

}  // namespace kit
