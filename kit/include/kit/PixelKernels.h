#pragma once
// The kit's pixel loops in one place: every span of RGB565 pixels that the
// drawing code fills, converts or blends goes through these. They give exactly
// the pixels of blend565 (Blend.h), pixel by pixel, and are written as plain
// loops over 16-bit lanes without branches, so that the compiler turns them
// into vector code (SSE2 on x86-64, WebAssembly SIMD in the browser).
#include <cstdint>

namespace kit::kernels {

// dst[i] = color: a run of one colour.
void fillSpan(uint16_t* dst, int n, uint16_t color);

// dst[i] = blend565(color, dst[i], alpha): one colour at one alpha (fills, shades).
void blendColorSpan(uint16_t* dst, int n, uint16_t color, uint8_t alpha);

// dst[i] = blend565(color, dst[i], mulAlpha(coverage[i], alpha)): one colour
// with a coverage per pixel (glyphs, anti-aliased shapes).
void blendCoverageSpan(uint16_t* dst, const uint8_t* coverage, int n, uint16_t color, uint8_t alpha);

// As blendCoverageSpan, for a row with `room` more pixels of the same frame
// buffer row after it: `coverage` holds the row's coverage padded with zeros
// to a whole number of 8-pixel blocks, and blocks that reach into the room
// rewrite those pixels unchanged (a row without that much room is blended as
// a span).
void blendCoverageRow(uint16_t* dst, const uint8_t* coverage, int n, int room, uint16_t color, uint8_t alpha);

// The longest row of coverage that the drawing code works out at once.
constexpr int MAX_ROW = 256;

// The pixels of one glyph to blend, at 2 or 4 bits per pixel (the first pixel
// of a byte in its lowest bits; level v of 2^bpp - 1 is coverage
// v * 255 / (2^bpp - 1)): `height` rows of `width` pixels, the first at `dst`, one row `stride` pixels below the
// other, each with `room` pixels of the frame buffer row after it; row r's
// coverage starts `firstPixel + r * rowPixels` pixels into `bits`.
struct GlyphRun {
    uint16_t* dst;
    int stride;
    int room;
    const uint8_t* bits;
    int firstPixel;
    int rowPixels;
    int bitsPerPixel;
    int width;
    int height;
};

// The glyph in `color`, each pixel at its coverage times `alpha`.
void blendGlyph(const GlyphRun& run, uint16_t color, uint8_t alpha);

// dst[i] = blend565(src[i], dst[i], alpha): RGB565 pixels at one alpha.
void blend565Span(uint16_t* dst, const uint16_t* src, int n, uint8_t alpha);

// dst[i] = the 0xAARRGGBB pixel src[i] reduced to RGB565, its own alpha ignored
// (the opaque runs of a bitmap).
void convertArgbSpan(uint16_t* dst, const uint32_t* src, int n);

// dst[i] = blend565(src[i] as RGB565, dst[i], mulAlpha(src[i]'s alpha, alpha)):
// ARGB8888 pixels (not premultiplied) with their own alpha times `alpha`.
void blendArgbSpan(uint16_t* dst, const uint32_t* src, int n, uint8_t alpha);

}  // namespace kit::kernels
