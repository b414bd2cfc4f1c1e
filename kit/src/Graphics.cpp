/*
 * Draws rectangles, bitmaps and glyphs into a 16-bit frame buffer. A drawing method moves its
 * local coordinates by the origin, intersects the result with the clip and passes what is left to
 * the pixel kernels, a plain copy or a direct write. The clip is in buffer coordinates and is cut
 * to the buffer on construction, so that intersection also bounds the memory written.
 */
#include "kit/Graphics.h"

#include <algorithm>
#include <cstring>

#include "kit/Blend.h"
#include "kit/Font.h"
#include "kit/PixelKernels.h"

namespace kit {

Graphics::Graphics(FrameBuffer& fb, int16_t originX, int16_t originY, const Rect& clip)
    : fb_(fb), ox_(originX), oy_(originY), clip_(clip & fb.bounds()) {}

// childClip is in this object's coordinates, not the child's, so it moves by the old origin: with
// origin (10, 20), a child at (5, 5) gets origin (15, 25), and a clip starting at (5, 5) starts
// there too. Intersecting means that a child can only narrow the clip.
Graphics Graphics::child(int16_t x, int16_t y, const Rect& childClip) const {
    return Graphics(fb_, int16_t(ox_ + x), int16_t(oy_ + y), clip_ & childClip.translated(ox_, oy_));
}

void Graphics::fillRect(const Rect& area, Color color, uint8_t alpha) const {
    if (alpha == 0) return;
    const Rect r = area.translated(ox_, oy_) & clip_;
    if (r.isEmpty()) return;
    const uint16_t c = color.to565();
    if (alpha == 255) {
        fb_.fill(r, c);
        return;
    }
    for (int y = r.y; y < r.bottom(); ++y) kernels::blendColorSpan(fb_.row(y) + r.x, r.width, c, alpha);
}

void Graphics::repeatRows(const Rect& area, int period) const {
    const Rect r = area.translated(ox_, oy_) & clip_;
    if (r.isEmpty() || period <= 0) return;
    // Top to bottom, so that rows just written serve as sources: with period 2 from row 10, row 12
    // copies row 10, which copied row 8. The rows one period above the clipped area must lie in
    // the buffer and be drawn already.
    for (int y = r.y; y < r.bottom(); ++y) {
        std::memcpy(fb_.row(y) + r.x, fb_.row(y - period) + r.x, size_t(r.width) * sizeof(uint16_t));
    }
}

void Graphics::blendPixel(int x, int y, Color color, uint8_t alpha) const {
    const int ax = ox_ + x, ay = oy_ + y;
    if (alpha == 0 || !clip_.contains(ax, ay)) return;
    uint16_t* p = fb_.row(ay) + ax;
    *p = alpha == 255 ? color.to565() : blend565(color.to565(), *p, alpha);
}

void Graphics::drawBitmap(const BitmapData& bm, int x, int y, uint8_t alpha) const {
    if (alpha == 0 || !bm.pixels) return;
    const int ax = ox_ + x, ay = oy_ + y;
    const Rect r = Rect(ax, ay, bm.width, bm.height) & clip_;
    if (r.isEmpty()) return;
    if (bm.format == BitmapFormat::RGB565) {
        const uint16_t* src = static_cast<const uint16_t*>(bm.pixels);
        for (int row = r.y; row < r.bottom(); ++row) {
            const uint16_t* s = src + size_t(row - ay) * bm.width + (r.x - ax);
            uint16_t* d = fb_.row(row) + r.x;
            if (alpha == 255) std::memcpy(d, s, size_t(r.width) * sizeof(uint16_t));
            else kernels::blend565Span(d, s, r.width, alpha);
        }
        return;
    }
    const uint32_t* src = static_cast<const uint32_t*>(bm.pixels);
    // The solid rectangle is fully opaque: with full widget alpha its rows are
    // converted without blending, the rest of each row is blended.
    Rect solid;
    if (alpha == 255) solid = Rect(ax + bm.solidX, ay + bm.solidY, bm.solidWidth, bm.solidHeight) & r;
    for (int row = r.y; row < r.bottom(); ++row) {
        // Shifted back by ax so that source and destination share the absolute x as index.
        const uint32_t* s = src + size_t(row - ay) * bm.width - ax;
        uint16_t* d = fb_.row(row);
        if (solid.isEmpty() || row < solid.y || row >= solid.bottom()) {
            kernels::blendArgbSpan(d + r.x, s + r.x, r.width, alpha);
            continue;
        }
        // A row from 10 to 50 with a solid part from 20 to 40 is blended for 10 pixels, converted
        // for 20 and blended for 10. An empty side is a span of 0, which the kernel skips.
        kernels::blendArgbSpan(d + r.x, s + r.x, solid.x - r.x, alpha);
        kernels::convertArgbSpan(d + solid.x, s + solid.x, solid.width);
        kernels::blendArgbSpan(d + solid.right(), s + solid.right(), r.right() - solid.right(), alpha);
    }
}

void Graphics::drawGlyph(const FontData& font, const GlyphNode& glyph, int penX, int baselineY, Color color,
                         uint8_t alpha) const {
    if (alpha == 0 || glyph.width == 0 || glyph.height == 0) return;
    const int gx = ox_ + penX + glyph.left;
    const int gy = oy_ + baselineY - glyph.top;
    const Rect r = Rect(gx, gy, glyph.width, glyph.height) & clip_;
    if (r.isEmpty()) return;
    const uint16_t c = color.to565();
    const uint8_t* bits = font.pixels + glyph.dataOffset;
    // Pixels from the start of one glyph row to the next.
    const int rowPixels =
        font.byteAlignedRows ? (glyph.width * font.bitsPerPixel + 7) / 8 * (8 / font.bitsPerPixel) : glyph.width;
    // The first pixel counts whole stored rows: a glyph 5 pixels wide at 2 bits with byte-aligned
    // rows takes 8 pixels a row, so clipping two rows and one column starts at 17. The room
    // reaches to the buffer's edge, not the clip's, because whole blocks store pixels without
    // coverage back unchanged.
    const kernels::GlyphRun run{fb_.row(r.y) + r.x,
                                fb_.stride(),
                                fb_.width() - r.right(),
                                bits,
                                (r.y - gy) * rowPixels + (r.x - gx),
                                rowPixels,
                                font.bitsPerPixel,
                                r.width,
                                r.height};
    kernels::blendGlyph(run, c, alpha);
}

void Graphics::drawGlyphRotated270(const FontData& font, const GlyphNode& glyph, int penU, int baselineV,
                                   int areaHeight, Color color, uint8_t alpha) const {
    if (alpha == 0 || glyph.width == 0 || glyph.height == 0) return;
    // Glyph pixel (col, row) sits at layout (u, v) = (gu + col, gv + row), which
    // lands at local (v, areaHeight - 1 - u).
    const int gu = penU + glyph.left;
    const int gv = baselineV - glyph.top;
    const int left = ox_ + gv;
    const int top = oy_ + areaHeight - gu - glyph.width;
    const Rect r = Rect(left, top, glyph.height, glyph.width) & clip_;
    if (r.isEmpty()) return;
    const uint16_t c = color.to565();
    uint8_t coverage[kernels::MAX_ROW];
    for (int y = r.y; y < r.bottom(); ++y) {
        // The glyph's last column is at the top: with oy_ 0, areaHeight 100, gu 10 and width 8,
        // rows 82 to 89 give columns 7 to 0.
        const int col = (oy_ + areaHeight - 1 - y) - gu;
        for (int x = r.x; x < r.right(); ++x) coverage[x - r.x] = glyphAlpha(font, glyph, col, x - left);
        kernels::blendCoverageSpan(fb_.row(y) + r.x, coverage, r.width, c, alpha);
    }
}

}  // namespace kit
