/*
 * Chooses a face for each requested character, renders them all at one pixel size and collects the
 * kerning pairs and overhangs. buildFont first splits the characters into drawable sources and
 * missing ones. It then renders either at the given size or at sizes tried in turn, with fitsLine
 * as the judge. The characters come from an ordered set and keep that order through renderAll,
 * which is what leaves the glyphs sorted.
 */
#include "FontBuilder.h"

#include "CharList.h"
#include "GenUtil.h"

#include <algorithm>

namespace fontgen {

using genutil::GenError;

namespace {

// Keeps apart the character the font lists and the one whose shape it shows: with 0xBA drawn as
// 0xB0, `unicode` is 0xBA and `drawnAs` 0xB0.
struct Source {
    uint16_t unicode;
    size_t face;
    uint16_t drawnAs;  // the character whose glyph is rendered
};

std::vector<RenderedGlyph> renderAll(FaceSet& faces, const std::vector<Source>& sources, int pixelSize, int maxLevel)
{
    faces.setPixelSize(pixelSize);
    std::vector<RenderedGlyph> glyphs;
    glyphs.reserve(sources.size());
    for (const Source& s : sources) {
        RenderedGlyph glyph = faces.render(s.drawnAs, s.face, maxLevel);
        // render has filled in the drawn character; the glyph must be filed under the requested
        // one.
        glyph.unicode = s.unicode;
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

}  // namespace

bool fitsLine(const std::vector<RenderedGlyph>& glyphs, const FontMetrics& metrics)
{
    // Rows allowed under the baseline: a line of 20 with the baseline at 16 and an overflow of 2
    // gives 6.
    const int below = metrics.lineHeight - metrics.baseline + metrics.overflow;
    for (const RenderedGlyph& g : glyphs) {
        if (g.height == 0) {
            continue;
        }
        // A glyph has height - top rows below the baseline: 14 rows with top 10 reach 4 below it.
        if (g.top > metrics.baseline || g.height - g.top > below) {
            return false;
        }
    }
    return true;
}

BuiltFont buildFont(FaceSet& faces, const std::set<uint16_t>& chars, const FontMetrics& metrics,
                    const std::map<uint16_t, uint16_t>& drawnAs)
{
    BuiltFont font;
    std::vector<Source> sources;
    for (uint16_t c : chars) {
        const auto other = drawnAs.find(c);
        const uint16_t drawn = other == drawnAs.end() ? c : other->second;
        // The face is sought for the drawn character, but a failure is reported under the
        // requested one.
        const int face = faces.faceOf(drawn);
        if (face < 0) {
            font.missing.push_back(c);
        } else {
            sources.push_back({c, static_cast<size_t>(face), drawn});
        }
    }
    const int maxLevel = (1 << metrics.bitsPerPixel) - 1;

    if (metrics.pixelSize > 0) {
        font.pixelSize = metrics.pixelSize;
        font.glyphs = renderAll(faces, sources, font.pixelSize, maxLevel);
    } else {
        // The largest size in 1 .. 2 * line height whose glyphs fit the line.
        int low = 0;
        // Throughout the search `low` is a size that fitted, or 0 while none has, and `high` is
        // one that did not fit or lies just past the limit. A line height of 20 starts with 0 and
        // 41 and tries 20 first. Without any sources every size fits, and the search ends at the
        // limit.
        int high = 2 * metrics.lineHeight + 1;
        std::vector<RenderedGlyph> best;
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            std::vector<RenderedGlyph> glyphs = renderAll(faces, sources, mid, maxLevel);
            if (fitsLine(glyphs, metrics)) {
                low = mid;
                best = std::move(glyphs);
            } else {
                high = mid;
            }
        }
        // Hinting makes the fit not quite monotonic in the size: a size a
        // little above the one found may fit again.
        for (int size = std::min(2 * metrics.lineHeight, low + 4); size > low; --size) {
            // Tried from the top down, so the first fit is the largest: after a `low` of 14 the
            // sizes are 18, 17, 16 and 15.
            std::vector<RenderedGlyph> glyphs = renderAll(faces, sources, size, maxLevel);
            if (fitsLine(glyphs, metrics)) {
                low = size;
                best = std::move(glyphs);
                break;
            }
        }
        if (low == 0) {
            throw GenError("no pixel size makes the glyphs fit a line of " + std::to_string(metrics.lineHeight) +
                           " px with the baseline at " + std::to_string(metrics.baseline) + " px");
        }
        font.pixelSize = low;
        font.glyphs = std::move(best);
    }

    font.kerning.resize(font.glyphs.size());
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const RenderedGlyph& g = font.glyphs[i];
        // Width, height and advance must fit an unsigned byte, top and left a signed one.
        if (g.width > 255 || g.height > 255 || g.advance > 255 || g.advance < 0 || g.top < -128 || g.top > 127 ||
            g.left < -128 || g.left > 127) {
            throw GenError("glyph " + codeName(g.unicode) + " is too large for the font format at " +
                           std::to_string(font.pixelSize) + " px");
        }
        if (g.height > 0) {
            // Both maxima start at 0, so only ink outside the advance box counts. Left -2 gives a
            // left overhang of 2; left 1, width 10 and advance 9 give a right overhang of 2.
            font.maxLeftOverhang = std::max(font.maxLeftOverhang, -g.left);
            font.maxRightOverhang = std::max(font.maxRightOverhang, g.left + g.width - g.advance);
        }
        if (!faces.hasKerning(g.face)) {
            continue;
        }
        for (const RenderedGlyph& previous : font.glyphs) {
            const int distance = faces.kerning(previous, g);
            // Pairs at distance 0 are not stored, so an absent pair means no kerning.
            if (distance != 0) {
                font.kerning[i].push_back({previous.unicode, std::clamp(distance, -128, 127)});
            }
        }
    }
    return font;
}

}  // namespace fontgen
