#include "kit/PixelKernels.h"

#include <array>
#include <bit>
#include <cstring>

namespace kit::kernels {

namespace {

// Eight pixels at a time, in the vector types that GCC and clang share: they
// become SSE2 on x86-64 and WebAssembly SIMD in the browser (and plain code
// where neither is there). Lanes wrap at 16 bits, and every sum below stays
// inside them: a channel's blend is at most 63 * 255 + 128, two alphas
// multiplied 255 * 255 + 128.
constexpr int BLOCK = 8;
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint8_t U8x8 __attribute__((vector_size(8)));

inline U16x8 load(const uint16_t* p) {
    U16x8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store(uint16_t* p, U16x8 v) { std::memcpy(p, &v, sizeof v); }
inline U16x8 loadCoverage(const uint8_t* p) {
    U8x8 v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, U16x8);
}

// round(v / 255) for v up to 255 * 255: the rounding of div255 (Blend.h),
// (t + (t >> 8)) >> 8 with t = v + 128. For every such v that equals
// (t * 257) >> 16, one multiplication keeping the high half, which SSE2 has
// (pmulhuw; written lane by lane, so that the compiler finds it) and
// WebAssembly SIMD has not.
inline U16x8 div255(U16x8 v) {
    v += 128;
#if defined(__SSE2__)
    uint16_t t[BLOCK], q[BLOCK];
    std::memcpy(t, &v, sizeof t);
    for (int k = 0; k < BLOCK; ++k) q[k] = uint16_t((uint32_t(t[k]) * 257u) >> 16);
    return load(q);
#else
    return (v + (v >> 8)) >> 8;
#endif
}

inline U16x8 red(U16x8 p) { return p >> 11; }
inline U16x8 green(U16x8 p) { return (p >> 5) & 0x3F; }
inline U16x8 blue(U16x8 p) { return p & 0x1F; }
inline U16x8 pack(U16x8 r, U16x8 g, U16x8 b) { return (r << 11) | (g << 5) | b; }

// src (channels sr, sg, sb) over dst with alpha a, 255 - a being ia: blend565 of each lane.
inline U16x8 blend(U16x8 sr, U16x8 sg, U16x8 sb, U16x8 d, U16x8 a) {
    const U16x8 ia = 255 - a;
    return pack(div255(sr * a + red(d) * ia), div255(sg * a + green(d) * ia), div255(sb * a + blue(d) * ia));
}

// One block of each kind: the BLOCK pixels `in` worked into `out`.
inline void colorBlock(const uint16_t* in, uint16_t* out, uint16_t color, uint8_t alpha) {
    const U16x8 c = U16x8{} + color, a = U16x8{} + alpha;
    store(out, blend(red(c), green(c), blue(c), load(in), a));
}

// With `alpha` 255 the coverage is the pixel's alpha as it is (mulAlpha(c, 255) is c).
template <bool OPAQUE = false>
inline void coverageBlock(const uint16_t* in, uint16_t* out, const uint8_t* coverage, uint16_t color, uint8_t alpha) {
    const U16x8 c = U16x8{} + color;
    const U16x8 a = OPAQUE ? loadCoverage(coverage) : div255(loadCoverage(coverage) * alpha);
    store(out, blend(red(c), green(c), blue(c), load(in), a));
}

inline void rgb565Block(const uint16_t* in, uint16_t* out, const uint16_t* src, uint8_t alpha) {
    const U16x8 s = load(src);
    store(out, blend(red(s), green(s), blue(s), load(in), U16x8{} + alpha));
}

inline void argbBlock(const uint16_t* in, uint16_t* out, const uint32_t* src, uint8_t alpha) {
    // The low and high halves of each pixel: 0xGGBB and 0xAARR.
    uint16_t low[BLOCK], high[BLOCK];
    for (int k = 0; k < BLOCK; ++k) {
        low[k] = uint16_t(src[k]);
        high[k] = uint16_t(src[k] >> 16);
    }
    const U16x8 gb = load(low), ar = load(high);
    // Bitmaps are often clear around their picture: a block of clear pixels leaves `in` as it is.
    const U16x8 sa = ar >> 8;
    uint64_t clear[2];
    std::memcpy(clear, &sa, sizeof clear);
    if ((clear[0] | clear[1]) == 0) {
        if (out != in) store(out, load(in));
        return;
    }
    store(out, blend((ar >> 3) & 0x1F, (gb >> 10) & 0x3F, (gb >> 3) & 0x1F, load(in), div255(sa * alpha)));
}

// The coverage bytes of one byte of glyph pixels, its first pixel in the lowest byte.
constexpr std::array<uint16_t, 256> spreadTable4() {
    std::array<uint16_t, 256> t{};
    for (unsigned byte = 0; byte < 256; ++byte) t[byte] = uint16_t((byte & 15u) * 17u | ((byte >> 4) * 17u) << 8);
    return t;
}
constexpr std::array<uint32_t, 256> spreadTable2() {
    std::array<uint32_t, 256> t{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (int k = 0; k < 4; ++k) t[byte] |= ((byte >> (2 * k)) & 3u) * 85u << (8 * k);
    }
    return t;
}
constexpr auto spread4 = spreadTable4();
constexpr auto spread2 = spreadTable2();

// The coverage of glyph pixels p .. p + 7, pixel p + k in byte k: `count`
// (1..8) of them, the rest 0. Reads only the bytes that hold those pixels.
template <int BPP>
inline uint64_t glyphCoverage8(const uint8_t* bits, int p, int count) {
    const int firstByte = (p * BPP) >> 3, shift = (p * BPP) & 7;
    const int endByte = ((p + count) * BPP + 7) >> 3;
    // The bytes that hold the pixels: at most 5 (4 bpp) or 3 (2 bpp).
    const uint8_t* b = bits + firstByte;
    uint64_t v = 0;
    switch (endByte - firstByte) {
    case 5: v |= uint64_t(b[4]) << 32; [[fallthrough]];
    case 4: v |= uint64_t(b[3]) << 24; [[fallthrough]];
    case 3: v |= uint64_t(b[2]) << 16; [[fallthrough]];
    case 2: v |= uint64_t(b[1]) << 8; [[fallthrough]];
    default: v |= b[0];
    }
    v >>= shift;
    uint64_t out = 0;
    if constexpr (BPP == 4) {
        for (int k = 0; k < 4; ++k) out |= uint64_t(spread4[(v >> (8 * k)) & 255u]) << (16 * k);
    } else {
        for (int k = 0; k < 2; ++k) out |= uint64_t(spread2[(v >> (8 * k)) & 255u]) << (32 * k);
    }
    if (count < 8) out &= (uint64_t(1) << (8 * count)) - 1;
    return out;
}

// Copies the first `n` (fewer than BLOCK) values; a loop of a fixed count, so
// that it does not become a call of memcpy, which would cost more than the copy.
template <class T>
inline void copyShort(T* to, const T* from, int n) {
    for (int k = 0; k < BLOCK; ++k) {
        if (k < n) to[k] = from[k];
    }
}

// Runs `block(in, out, i)` over dst[0..n): it works the BLOCK pixels `in`
// into `out` (which may be the same), taking its other inputs from index i.
// A span of BLOCK or more ends with a block that overlaps the one before it:
// that last block is worked first, from the pixels as they were, and stored
// last. A shorter span is worked on a copy; `shortSpan(n)` then points the
// other inputs at padded copies of theirs.
template <class Block, class ShortSpan>
inline void inBlocks(uint16_t* dst, int n, Block block, ShortSpan shortSpan) {
    if (n <= 0) return;
    if (n < BLOCK) {
        uint16_t d[BLOCK] = {};
        copyShort(d, dst, n);
        shortSpan(n);
        block(d, d, 0);
        copyShort(dst, d, n);
        return;
    }
    uint16_t last[BLOCK];
    block(dst + n - BLOCK, last, n - BLOCK);
    for (int i = 0; i + BLOCK < n; i += BLOCK) block(dst + i, dst + i, i);
    std::memcpy(dst + n - BLOCK, last, sizeof last);
}

template <int BPP, bool OPAQUE>
void blendGlyphRows(const GlyphRun& run, uint16_t color, uint8_t alpha) {
    for (int row = 0; row < run.height; ++row) {
        uint16_t* d = run.dst + row * run.stride;
        const int first = run.firstPixel + row * run.rowPixels;
        for (int i = 0; i < run.width; i += BLOCK) {
            const int count = run.width - i < BLOCK ? run.width - i : BLOCK;
            // Glyphs leave many pixels untouched: a block without coverage stays as it is.
            const uint64_t cov = glyphCoverage8<BPP>(run.bits, first + i, count);
            if (cov == 0) continue;
            uint8_t c[BLOCK];
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(c, &cov, sizeof c);
            } else {
                for (int k = 0; k < BLOCK; ++k) c[k] = uint8_t(cov >> (8 * k));
            }
            if (BLOCK - count <= run.room) {
                coverageBlock<OPAQUE>(d + i, d + i, c, color, alpha);
                continue;
            }
            uint16_t part[BLOCK] = {};
            copyShort(part, d + i, count);
            coverageBlock<OPAQUE>(part, part, c, color, alpha);
            copyShort(d + i, part, count);
        }
    }
}

}  // namespace

void fillSpan(uint16_t* dst, int n, uint16_t color) {
    for (int i = 0; i < n; ++i) dst[i] = color;
}

void blendColorSpan(uint16_t* dst, int n, uint16_t color, uint8_t alpha) {
    inBlocks(
        dst, n, [&](const uint16_t* in, uint16_t* out, int) { colorBlock(in, out, color, alpha); }, [](int) {});
}

void blendCoverageSpan(uint16_t* dst, const uint8_t* coverage, int n, uint16_t color, uint8_t alpha) {
    uint8_t padded[BLOCK] = {};
    const uint8_t* cov = coverage;
    inBlocks(
        dst, n, [&](const uint16_t* in, uint16_t* out, int i) { coverageBlock(in, out, cov + i, color, alpha); },
        [&](int count) {
            copyShort(padded, coverage, count);
            cov = padded;
        });
}

void blendCoverageRow(uint16_t* dst, const uint8_t* coverage, int n, int room, uint16_t color, uint8_t alpha) {
    const int blocks = (n + BLOCK - 1) / BLOCK;
    if (blocks * BLOCK - n > room) {
        blendCoverageSpan(dst, coverage, n, color, alpha);
        return;
    }
    for (int b = 0; b < blocks; ++b) {
        const uint8_t* c = coverage + b * BLOCK;
        // Shapes leave many pixels untouched: a block without coverage stays as it is.
        uint64_t any;
        std::memcpy(&any, c, sizeof any);
        if (any == 0) continue;
        if (alpha == 255) coverageBlock<true>(dst + b * BLOCK, dst + b * BLOCK, c, color, alpha);
        else coverageBlock(dst + b * BLOCK, dst + b * BLOCK, c, color, alpha);
    }
}

void blendGlyph(const GlyphRun& run, uint16_t color, uint8_t alpha) {
    if (run.bitsPerPixel == 2) {
        if (alpha == 255) blendGlyphRows<2, true>(run, color, alpha);
        else blendGlyphRows<2, false>(run, color, alpha);
    } else {
        if (alpha == 255) blendGlyphRows<4, true>(run, color, alpha);
        else blendGlyphRows<4, false>(run, color, alpha);
    }
}

void blend565Span(uint16_t* dst, const uint16_t* src, int n, uint8_t alpha) {
    uint16_t padded[BLOCK] = {};
    const uint16_t* from = src;
    inBlocks(
        dst, n, [&](const uint16_t* in, uint16_t* out, int i) { rgb565Block(in, out, from + i, alpha); },
        [&](int count) {
            copyShort(padded, src, count);
            from = padded;
        });
}

void convertArgbSpan(uint16_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i];
        dst[i] = uint16_t(((p >> 19) & 0x1Fu) << 11 | ((p >> 10) & 0x3Fu) << 5 | ((p >> 3) & 0x1Fu));
    }
}

void blendArgbSpan(uint16_t* dst, const uint32_t* src, int n, uint8_t alpha) {
    uint32_t padded[BLOCK] = {};
    const uint32_t* from = src;
    inBlocks(
        dst, n, [&](const uint16_t* in, uint16_t* out, int i) { argbBlock(in, out, from + i, alpha); },
        [&](int count) {
            copyShort(padded, src, count);
            from = padded;
        });
}

}  // namespace kit::kernels
