/*
 * Draws rectangles, bitmaps and glyphs into an RGB565 frame buffer. A Graphics holds an origin,
 * which turns local coordinates into frame buffer ones, and a clip already in frame buffer
 * coordinates; child() moves the origin and can only shrink the clip. Shapes are cut to the clip
 * before their pixel loops, which therefore need no bounds checks. An alpha of 0 draws nothing,
 * and a combined alpha of 255 stores the colour without blending.
 */
#include "kit/Graphics.h"

#include <algorithm>
#include <cstring>

#include "kit/Blend.h"
#include "kit/Font.h"

namespace kit {

namespace {
// Ignores the alpha byte and drops low bits without rounding: red 255, green 128 and blue 64
// become 31, 32 and 8.
inline uint16_t argbTo565(uint32_t p) {
    return uint16_t((((p >> 16) & 0xFF) >> 3) << 11 | (((p >> 8) & 0xFF) >> 2) << 5 | ((p & 0xFF) >> 3));
}
}  // namespace

Graphics::Graphics(FrameBuffer& fb, int16_t originX, int16_t originY, const Rect& clip)
    : fb_(fb), ox_(originX), oy_(originY), clip_(clip & fb.bounds()) {}

// childClip is in this Graphics' coordinates, not the child's, so it is shifted by ox_ and oy_
// without x and y.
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
    // The source's share of each channel is the same for every pixel, so
    // each channel's result depends on the pixel's own value alone: one
    // table per channel (the same rounding as blend565), looked up per pixel.
    const uint32_t ia = 255u - alpha;
    // The channels keep their 5 or 6 bit range. Red 31 at alpha 128 gives sr = 3968, which over a
    // red of 0 is about 15.6 before div255 makes it whole.
    const uint32_t sr = ((c >> 11) & 0x1Fu) * alpha, sg = ((c >> 5) & 0x3Fu) * alpha, sb = (c & 0x1Fu) * alpha;
    uint16_t red[32], green[64], blue[32];
    for (uint32_t v = 0; v < 32; ++v) {
        red[v] = uint16_t(div255(sr + v * ia) << 11);
        blue[v] = uint16_t(div255(sb + v * ia));
    }
    for (uint32_t v = 0; v < 64; ++v) green[v] = uint16_t(div255(sg + v * ia) << 5);
    for (int y = r.y; y < r.bottom(); ++y) {
        uint16_t* p = fb_.row(y) + r.x;
        for (int i = 0; i < r.width; ++i) {
            const uint32_t d = p[i];
            // The table entries are already shifted to their bit positions, so OR joins them.
            p[i] = uint16_t(red[d >> 11] | green[(d >> 5) & 0x3Fu] | blue[d & 0x1Fu]);
        }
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
            // Skips the source rows and columns that the clip cut off: a bitmap at x = -5 clipped
            // at 0 starts with its column 5.
            const uint16_t* s = src + size_t(row - ay) * bm.width + (r.x - ax);
            uint16_t* d = fb_.row(row) + r.x;
            if (alpha == 255) {
                std::memcpy(d, s, size_t(r.width) * sizeof(uint16_t));
            } else {
                for (int i = 0; i < r.width; ++i) d[i] = blend565(s[i], d[i], alpha);
            }
        }
        return;
    }
    const uint32_t* src = static_cast<const uint32_t*>(bm.pixels);
    // The solid rectangle is fully opaque: with full widget alpha it is copied without blending.
    Rect solid;
    if (alpha == 255) solid = Rect(ax + bm.solidX, ay + bm.solidY, bm.solidWidth, bm.solidHeight) & r;
    for (int row = r.y; row < r.bottom(); ++row) {
        // Offset by -ax so that source and destination share the index col.
        const uint32_t* s = src + size_t(row - ay) * bm.width - ax;
        uint16_t* d = fb_.row(row);
        // In a row without a solid span both stay at r.right(), which col does not reach inside
        // the loop, so each pixel takes the alpha path.
        int solidFrom = r.right(), solidTo = r.right();
        if (!solid.isEmpty() && row >= solid.y && row < solid.bottom()) {
            solidFrom = solid.x;
            solidTo = solid.right();
        }
        for (int col = r.x; col < r.right(); ++col) {
            if (col == solidFrom) {
                for (; col < solidTo; ++col) d[col] = argbTo565(s[col]);
                // The copy loop leaves col at solidTo, which can be the clip's right edge; going
                // on would draw one pixel outside it.
                if (col >= r.right()) break;
            }
            const uint32_t p = s[col];
            const uint8_t a = mulAlpha(uint8_t(p >> 24), alpha);
            if (a == 255) d[col] = argbTo565(p);
            else if (a != 0) d[col] = blend565(argbTo565(p), d[col], a);
        }
    }
}

void Graphics::drawGlyph(const FontData& font, const GlyphNode& glyph, int penX, int baselineY, Color color,
                         uint8_t alpha) const {
    if (alpha == 0 || glyph.width == 0 || glyph.height == 0) return;
    const int gx = ox_ + penX + glyph.left;
    // top counts upwards from the baseline: baselineY 20 and top 15 put the first row at local y =
    // 5.
    const int gy = oy_ + baselineY - glyph.top;
    const Rect r = Rect(gx, gy, glyph.width, glyph.height) & clip_;
    if (r.isEmpty()) return;
    const uint16_t c = color.to565();
    for (int y = r.y; y < r.bottom(); ++y) {
        uint16_t* d = fb_.row(y);
        for (int x = r.x; x < r.right(); ++x) {
            const uint8_t ga = glyphAlpha(font, glyph, x - gx, y - gy);
            if (ga == 0) continue;
            const uint8_t a = alpha == 255 ? ga : mulAlpha(ga, alpha);
            d[x] = a == 255 ? c : blend565(c, d[x], a);
        }
    }
}

void Graphics::drawGlyphRotated270(const FontData& font, const GlyphNode& glyph, int penU, int baselineV,
                                   int areaHeight, Color color, uint8_t alpha) const {
    if (alpha == 0 || glyph.width == 0 || glyph.height == 0) return;
    // Glyph pixel (col, row) sits at layout (u, v) = (gu + col, gv + row), which
    // lands at local (v, areaHeight - 1 - u).
    const int gu = penU + glyph.left;
    const int gv = baselineV - glyph.top;
    const int left = ox_ + gv;
    // Text runs upwards, so the last column is the topmost row: areaHeight - 1 - (gu + width - 1).
    // For areaHeight 100, gu 10 and width 8 that is 82.
    const int top = oy_ + areaHeight - gu - glyph.width;
    // Width and height swap places because the glyph lies on its side.
    const Rect r = Rect(left, top, glyph.height, glyph.width) & clip_;
    if (r.isEmpty()) return;
    const uint16_t c = color.to565();
    for (int y = r.y; y < r.bottom(); ++y) {
        uint16_t* d = fb_.row(y);
        // Inverts the mapping: in the same example with oy_ = 0, y = 82 gives column 99 - 82 - 10
        // = 7, the last of 8.
        const int col = (oy_ + areaHeight - 1 - y) - gu;
        for (int x = r.x; x < r.right(); ++x) {
            const int row = x - left;
            const uint8_t ga = glyphAlpha(font, glyph, col, row);
            if (ga == 0) continue;
            const uint8_t a = alpha == 255 ? ga : mulAlpha(ga, alpha);
            d[x] = a == 255 ? c : blend565(c, d[x], a);
        }
    }
}

}  // namespace kit
