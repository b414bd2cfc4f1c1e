#pragma once
// Turns a character list and typefaces into the glyphs and kerning pairs of
// one font at the given line metrics.
#include "FaceSet.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace fontgen {

struct FontMetrics {
    int lineHeight = 0;
    int baseline = 0;  // pixels from the line's top down to the baseline
    int bitsPerPixel = 4;
    int pixelSize = 0;  // 0: the largest size whose glyphs fit the line
    int overflow = 0;   // rows that glyphs may reach below the line's bottom
};

struct KerningPair {
    uint16_t previous;
    int distance;
};

struct BuiltFont {
    int pixelSize = 0;
    std::vector<RenderedGlyph> glyphs;              // sorted by character
    std::vector<std::vector<KerningPair>> kerning;  // per glyph, pairs where it is the second character
    std::vector<uint16_t> missing;                  // requested characters that no face has
    int maxLeftOverhang = 0;
    int maxRightOverhang = 0;
};

// True when every glyph lies inside the line: no row above its top and none
// more than `overflow` rows below its bottom.
bool fitsLine(const std::vector<RenderedGlyph>& glyphs, const FontMetrics& metrics);

// `drawnAs` maps a character to another whose glyph it takes (for a sign
// that a typeface draws in a form the texts do not mean).
BuiltFont buildFont(FaceSet& faces, const std::set<uint16_t>& chars, const FontMetrics& metrics,
                    const std::map<uint16_t, uint16_t>& drawnAs = {});

}  // namespace fontgen
