// The pixel kernels against the one-pixel blend (Blend.h) they must equal:
// every alpha, every pixel value, spans of every length around the 8-pixel
// blocks, and the pixels beside a span left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kit/Blend.h"
#include "kit/Color.h"
#include "kit/Font.h"
#include "kit/PixelKernels.h"

namespace kernels = kit::kernels;

namespace {

constexpr uint16_t GUARD = 0xA5C3;
constexpr int MARGIN = 8;

// A row of random pixels with guard pixels on both sides of the span [MARGIN, MARGIN + n).
struct Row {
    std::vector<uint16_t> px;
    explicit Row(int n, std::mt19937& rng) : px(size_t(n + 2 * MARGIN), GUARD) {
        for (int i = 0; i < n; ++i) px[size_t(MARGIN + i)] = uint16_t(rng());
    }
    uint16_t* span() { return px.data() + MARGIN; }
};

void expectGuardsKept(const Row& row, int n) {
    for (int i = 0; i < MARGIN; ++i) {
        ASSERT_EQ(row.px[size_t(i)], GUARD) << "before the span of " << n;
        ASSERT_EQ(row.px[size_t(MARGIN + n + i)], GUARD) << "after the span of " << n;
    }
}

uint16_t argbTo565(uint32_t p) { return kit::rgb565(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)); }

}  // namespace

TEST(PixelKernels, AColourAtOneAlphaBlendsEveryPixelValueAsBlend565) {
    std::vector<uint16_t> all(65536), want(65536);
    for (const uint16_t color : {uint16_t(0x0000), uint16_t(0xFFFF), uint16_t(0x8A52), uint16_t(0x07E0)}) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int v = 0; v < 65536; ++v) {
                all[size_t(v)] = uint16_t(v);
                want[size_t(v)] = kit::blend565(color, uint16_t(v), uint8_t(alpha));
            }
            kernels::blendColorSpan(all.data(), int(all.size()), color, uint8_t(alpha));
            ASSERT_EQ(all, want) << "colour " << color << " alpha " << alpha;
        }
    }
}

TEST(PixelKernels, SpansOfEveryLengthBlendEachPixelAndOnlyTheirOwn) {
    std::mt19937 rng(7);
    for (int n = 0; n <= 41; ++n) {
        for (const uint8_t alpha : {uint8_t(255), uint8_t(204), uint8_t(1), uint8_t(0)}) {
            std::vector<uint8_t> coverage(static_cast<size_t>(n));
            std::vector<uint16_t> src565(static_cast<size_t>(n));
            std::vector<uint32_t> argb(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                coverage[size_t(i)] = uint8_t(i % 3 == 0 ? 255 * (i % 2) : rng());
                src565[size_t(i)] = uint16_t(rng());
                // Opaque, clear and partly covering source pixels.
                const uint32_t a = i % 4 == 0 ? 0xFFu : i % 4 == 1 ? 0u : rng() & 0xFFu;
                argb[size_t(i)] = a << 24 | (rng() & 0xFFFFFFu);
            }
            const uint16_t color = uint16_t(rng());
            Row fill(n, rng), cov(n, rng), rgb(n, rng), over(n, rng), conv(n, rng);
            const Row covBefore = cov, rgbBefore = rgb, overBefore = over;
            kernels::fillSpan(fill.span(), n, color);
            kernels::blendCoverageSpan(cov.span(), coverage.data(), n, color, alpha);
            kernels::blend565Span(rgb.span(), src565.data(), n, alpha);
            kernels::blendArgbSpan(over.span(), argb.data(), n, alpha);
            kernels::convertArgbSpan(conv.span(), argb.data(), n);
            for (int i = 0; i < n; ++i) {
                const size_t k = size_t(MARGIN + i);
                ASSERT_EQ(fill.px[k], color);
                ASSERT_EQ(cov.px[k], kit::blend565(color, covBefore.px[k], kit::mulAlpha(coverage[size_t(i)], alpha)))
                    << "coverage span of " << n << " pixel " << i;
                ASSERT_EQ(rgb.px[k], kit::blend565(src565[size_t(i)], rgbBefore.px[k], alpha))
                    << "RGB565 span of " << n << " pixel " << i;
                const uint32_t p = argb[size_t(i)];
                ASSERT_EQ(over.px[k],
                          kit::blend565(argbTo565(p), overBefore.px[k], kit::mulAlpha(uint8_t(p >> 24), alpha)))
                    << "ARGB span of " << n << " pixel " << i;
                ASSERT_EQ(conv.px[k], argbTo565(p));
            }
            expectGuardsKept(fill, n);
            expectGuardsKept(cov, n);
            expectGuardsKept(rgb, n);
            expectGuardsKept(over, n);
            expectGuardsKept(conv, n);
        }
    }
}

// Bitmap rows are often wholly opaque or wholly clear for a block or more (a
// wholly clear block is left as it is without blending): such blocks, and
// blocks with one pixel that differs, at full and at lower alpha, give the
// pixels of blend565 and leave the pixels beside the span.
TEST(PixelKernels, ArgbBlocksOfOneAlphaBlendAsBlend565) {
    struct Case {
        const char* what;
        uint32_t alpha;  // of every source pixel
        int odd;         // the one pixel with alpha oddAlpha (-1: none)
        uint32_t oddAlpha;
    } cases[] = {
        {"opaque", 0xFF, -1, 0},
        {"opaque but one clear", 0xFF, 5, 0},
        {"opaque but one at 254", 0xFF, 13, 0xFE},
        {"opaque but the last at 1", 0xFF, 23, 1},
        {"clear", 0, -1, 0},
        {"clear but one opaque", 0, 9, 0xFF},
    };
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        for (const int n : {8, 16, 24, 29}) {
            for (const uint8_t alpha : {uint8_t(255), uint8_t(254), uint8_t(77)}) {
                std::vector<uint32_t> argb(static_cast<size_t>(n));
                for (int i = 0; i < n; ++i) {
                    const uint32_t a = i == c.odd ? c.oddAlpha : c.alpha;
                    argb[size_t(i)] = a << 24 | (rng() & 0xFFFFFFu);
                }
                Row row(n, rng);
                const Row before = row;
                kernels::blendArgbSpan(row.span(), argb.data(), n, alpha);
                for (int i = 0; i < n; ++i) {
                    const uint32_t p = argb[size_t(i)];
                    const size_t k = size_t(MARGIN + i);
                    ASSERT_EQ(row.px[k],
                              kit::blend565(argbTo565(p), before.px[k], kit::mulAlpha(uint8_t(p >> 24), alpha)))
                        << c.what << ", a span of " << n << " at alpha " << int(alpha) << ", pixel " << i;
                }
                expectGuardsKept(row, n);
            }
        }
    }
}

// A row with room after it may be worked in whole blocks that reach into
// the room: those pixels come back unchanged. The room is the end of the
// row's memory, so that a block reaching beyond it is caught by the
// address sanitizer.
TEST(PixelKernels, ARowWithRoomRewritesNothingBeyondItsSpan) {
    std::mt19937 rng(11);
    for (int n = 1; n <= 20; ++n) {
        for (const int room : {0, 3, 8}) {
            std::vector<uint8_t> coverage(size_t(n + 8), 0);
            for (int i = 0; i < n; ++i) coverage[size_t(i)] = uint8_t(rng());
            std::vector<uint16_t> row(size_t(n + room));
            for (uint16_t& p : row) p = uint16_t(rng());
            const std::vector<uint16_t> before = row;
            kernels::blendCoverageRow(row.data(), coverage.data(), n, room, 0xFFFF, 255);
            for (int i = 0; i < n + room; ++i) {
                const uint16_t want =
                    i < n ? kit::blend565(0xFFFF, before[size_t(i)], coverage[size_t(i)]) : before[size_t(i)];
                ASSERT_EQ(row[size_t(i)], want) << "a row of " << n << " with room " << room << ", pixel " << i;
            }
        }
    }
}

// Glyph rows at 2 and 4 bits per pixel, packed and starting at any pixel of
// a byte (a glyph cut by the clip), give the coverage that glyphAlpha reads.
TEST(PixelKernels, GlyphsBlendTheCoverageOfTheirPixels) {
    std::mt19937 rng(5);
    std::vector<uint8_t> bits(512);
    for (uint8_t& b : bits) b = uint8_t(rng() % 3 == 0 ? 0 : rng());
    for (const uint8_t alpha : {uint8_t(255), uint8_t(200)}) {
        for (const int bpp : {2, 4}) {
            for (int width = 1; width <= 19; ++width) {
                for (const int skip : {0, 1, 2, 3}) {
                    if (skip >= width) continue;
                    constexpr int height = 5;
                    kit::FontData font{};
                    font.pixels = bits.data();
                    font.bitsPerPixel = uint8_t(bpp);
                    font.byteAlignedRows = false;
                    kit::GlyphNode glyph{};
                    glyph.dataOffset = 3;
                    glyph.width = uint8_t(width);
                    glyph.height = uint8_t(height);
                    // The glyph cut `skip` columns from its left, drawn into a frame buffer row of 40 pixels.
                    const int shown = width - skip;
                    std::vector<uint16_t> fb(size_t(40 * height));
                    for (uint16_t& p : fb) p = uint16_t(rng());
                    const std::vector<uint16_t> before = fb;
                    const int x = 40 - shown - (width % 3);  // some glyphs end at the row's end, without room
                    const kernels::GlyphRun run{
                        fb.data() + x, 40, 40 - (x + shown), bits.data() + 3, skip, width, bpp, shown, height};
                    kernels::blendGlyph(run, 0x07E0, alpha);
                    for (int r = 0; r < height; ++r) {
                        for (int c = 0; c < 40; ++c) {
                            const size_t k = size_t(r * 40 + c);
                            uint16_t want = before[k];
                            if (c >= x && c < x + shown) {
                                want =
                                    kit::blend565(0x07E0, before[k],
                                                  kit::mulAlpha(kit::glyphAlpha(font, glyph, skip + c - x, r), alpha));
                            }
                            ASSERT_EQ(fb[k], want) << int(alpha) << " alpha, " << bpp << " bpp, width " << width
                                                   << ", skip " << skip << ", row " << r << ", column " << c;
                        }
                    }
                }
            }
        }
    }
}
