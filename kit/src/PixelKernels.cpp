#include "kit/PixelKernels.h"

#include <array>
#include <cstring>

namespace kit::kernels {

namespace {

// round(v / 255) for v in 0..255*255 in 16-bit arithmetic: the same rounding
// as div255 (Blend.h), whose sums never leave 16 bits (63 * 255 + 128 at most
// for a channel, 255 * 255 + 128 for two alphas).
inline uint16_t div255(uint16_t v) {
    v = uint16_t(v + 128u);
    return uint16_t((v + (v >> 8)) >> 8);
}

inline uint16_t red(uint16_t p) { return uint16_t(p >> 11); }
inline uint16_t green(uint16_t p) { return uint16_t((p >> 5) & 0x3Fu); }
inline uint16_t blue(uint16_t p) { return uint16_t(p & 0x1Fu); }
inline uint16_t pack(uint16_t r, uint16_t g, uint16_t b) { return uint16_t((r << 11) | (g << 5) | b); }

// The RGB565 channels of a 0xAARRGGBB pixel, and its alpha.
inline uint16_t argbRed(uint32_t p) { return uint16_t((p >> 19) & 0x1Fu); }
inline uint16_t argbGreen(uint32_t p) { return uint16_t((p >> 10) & 0x3Fu); }
inline uint16_t argbBlue(uint32_t p) { return uint16_t((p >> 3) & 0x1Fu); }
inline uint16_t argbAlpha(uint32_t p) { return uint16_t(p >> 24); }

// The coverage of each glyph byte's pixels, first pixel first.
template <int BPP>
constexpr std::array<std::array<uint8_t, 8 / BPP>, 256> coverageTable() {
    constexpr unsigned mask = (1u << BPP) - 1;
    std::array<std::array<uint8_t, 8 / BPP>, 256> t{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (int k = 0; k < 8 / BPP; ++k) t[byte][k] = uint8_t(((byte >> (k * BPP)) & mask) * (255 / mask));
    }
    return t;
}
constexpr auto coverage2 = coverageTable<2>();
constexpr auto coverage4 = coverageTable<4>();

template <int BPP>
constexpr const auto& coverageOf() {
    if constexpr (BPP == 2) return coverage2;
    else return coverage4;
}

template <int BPP>
void unpack(uint8_t* out, const uint8_t* bits, int first, int n) {
    constexpr int perByte = 8 / BPP;
    constexpr auto& table = coverageOf<BPP>();
    const uint8_t* b = bits + first / perByte;
    int k = first % perByte;
    // The rest of the first byte, the whole bytes, then the start of the last.
    for (; k != 0 && n > 0; --n, k = (k + 1) % perByte) {
        *out++ = table[*b][k];
        if (k + 1 == perByte) ++b;
    }
    for (; n >= perByte; n -= perByte, out += perByte) std::memcpy(out, table[*b++].data(), perByte);
    for (int i = 0; i < n; ++i) out[i] = table[*b][i];
}

// Every span is worked in blocks of BLOCK pixels, loops of a fixed count that
// become straight vector code.
constexpr int BLOCK = 8;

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
    for (int k = 0; k < BLOCK; ++k) dst[n - BLOCK + k] = last[k];
}

// One block of a colour over `in` with a coverage per pixel, into `out`.
inline void coverageBlock(const uint16_t* in, uint16_t* out, const uint8_t* c, uint16_t color, uint8_t alpha) {
    const uint16_t cr = red(color), cg = green(color), cb = blue(color);
    uint16_t result[BLOCK];
    for (int k = 0; k < BLOCK; ++k) {
        const uint16_t a = div255(uint16_t(c[k] * alpha));
        const uint16_t ia = uint16_t(255u - a);
        const uint16_t p = in[k];
        result[k] = pack(div255(uint16_t(cr * a + red(p) * ia)), div255(uint16_t(cg * a + green(p) * ia)),
                         div255(uint16_t(cb * a + blue(p) * ia)));
    }
    for (int k = 0; k < BLOCK; ++k) out[k] = result[k];
}

}  // namespace

void fillSpan(uint16_t* dst, int n, uint16_t color) {
    for (int i = 0; i < n; ++i) dst[i] = color;
}

void blendColorSpan(uint16_t* dst, int n, uint16_t color, uint8_t alpha) {
    const uint16_t ia = uint16_t(255u - alpha);
    const uint16_t sr = uint16_t(red(color) * alpha), sg = uint16_t(green(color) * alpha),
                   sb = uint16_t(blue(color) * alpha);
    inBlocks(
        dst, n,
        [&](const uint16_t* in, uint16_t* out, int) {
            for (int k = 0; k < BLOCK; ++k) {
                const uint16_t p = in[k];
                out[k] = pack(div255(uint16_t(sr + red(p) * ia)), div255(uint16_t(sg + green(p) * ia)),
                              div255(uint16_t(sb + blue(p) * ia)));
            }
        },
        [](int) {});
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
        // Glyphs and shapes leave many pixels untouched: a block without coverage stays as it is.
        uint64_t any;
        std::memcpy(&any, c, sizeof any);
        if (any != 0) coverageBlock(dst + b * BLOCK, dst + b * BLOCK, c, color, alpha);
    }
}

void blendGlyph(const GlyphRun& run, uint16_t color, uint8_t alpha) {
    uint8_t coverage[MAX_ROW + BLOCK];
    for (int row = 0; row < run.height; ++row) {
        unpackCoverage(coverage, run.bits, run.firstPixel + row * run.rowPixels, run.width, run.bitsPerPixel);
        for (int k = 0; k < BLOCK; ++k) coverage[run.width + k] = 0;
        blendCoverageRow(run.dst + row * run.stride, coverage, run.width, run.room, color, alpha);
    }
}

void blend565Span(uint16_t* dst, const uint16_t* src, int n, uint8_t alpha) {
    const uint16_t ia = uint16_t(255u - alpha);
    uint16_t padded[BLOCK] = {};
    const uint16_t* from = src;
    inBlocks(
        dst, n,
        [&](const uint16_t* in, uint16_t* out, int i) {
            const uint16_t* s = from + i;
            for (int k = 0; k < BLOCK; ++k) {
                const uint16_t p = in[k];
                out[k] = pack(div255(uint16_t(red(s[k]) * alpha + red(p) * ia)),
                              div255(uint16_t(green(s[k]) * alpha + green(p) * ia)),
                              div255(uint16_t(blue(s[k]) * alpha + blue(p) * ia)));
            }
        },
        [&](int count) {
            copyShort(padded, src, count);
            from = padded;
        });
}

void convertArgbSpan(uint16_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i];
        dst[i] = pack(argbRed(p), argbGreen(p), argbBlue(p));
    }
}

void blendArgbSpan(uint16_t* dst, const uint32_t* src, int n, uint8_t alpha) {
    uint32_t padded[BLOCK] = {};
    const uint32_t* from = src;
    inBlocks(
        dst, n,
        [&](const uint16_t* in, uint16_t* out, int i) {
            const uint32_t* s = from + i;
            for (int k = 0; k < BLOCK; ++k) {
                const uint32_t q = s[k];
                const uint16_t a = div255(uint16_t(argbAlpha(q) * alpha));
                const uint16_t ia = uint16_t(255u - a);
                const uint16_t p = in[k];
                out[k] = pack(div255(uint16_t(argbRed(q) * a + red(p) * ia)),
                              div255(uint16_t(argbGreen(q) * a + green(p) * ia)),
                              div255(uint16_t(argbBlue(q) * a + blue(p) * ia)));
            }
        },
        [&](int count) {
            copyShort(padded, src, count);
            from = padded;
        });
}

void unpackCoverage(uint8_t* coverage, const uint8_t* bits, int firstPixel, int n, int bitsPerPixel) {
    if (bitsPerPixel == 2) unpack<2>(coverage, bits, firstPixel, n);
    else unpack<4>(coverage, bits, firstPixel, n);
}

}  // namespace kit::kernels
