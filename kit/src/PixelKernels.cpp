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

}  // namespace

void fillSpan(uint16_t* dst, int n, uint16_t color) {
    for (int i = 0; i < n; ++i) dst[i] = color;
}

void blendColorSpan(uint16_t* dst, int n, uint16_t color, uint8_t alpha) {
    const uint16_t ia = uint16_t(255u - alpha);
    const uint16_t sr = uint16_t(red(color) * alpha), sg = uint16_t(green(color) * alpha),
                   sb = uint16_t(blue(color) * alpha);
    for (int i = 0; i < n; ++i) {
        const uint16_t d = dst[i];
        dst[i] = pack(div255(uint16_t(sr + red(d) * ia)), div255(uint16_t(sg + green(d) * ia)),
                      div255(uint16_t(sb + blue(d) * ia)));
    }
}

void blendCoverageSpan(uint16_t* dst, const uint8_t* coverage, int n, uint16_t color, uint8_t alpha) {
    const uint16_t cr = red(color), cg = green(color), cb = blue(color);
    for (int i = 0; i < n; ++i) {
        const uint16_t a = div255(uint16_t(coverage[i] * alpha));
        const uint16_t ia = uint16_t(255u - a);
        const uint16_t d = dst[i];
        dst[i] = pack(div255(uint16_t(cr * a + red(d) * ia)), div255(uint16_t(cg * a + green(d) * ia)),
                      div255(uint16_t(cb * a + blue(d) * ia)));
    }
}

void blend565Span(uint16_t* dst, const uint16_t* src, int n, uint8_t alpha) {
    const uint16_t ia = uint16_t(255u - alpha);
    for (int i = 0; i < n; ++i) {
        const uint16_t s = src[i], d = dst[i];
        dst[i] = pack(div255(uint16_t(red(s) * alpha + red(d) * ia)), div255(uint16_t(green(s) * alpha + green(d) * ia)),
                      div255(uint16_t(blue(s) * alpha + blue(d) * ia)));
    }
}

void convertArgbSpan(uint16_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i];
        dst[i] = pack(argbRed(p), argbGreen(p), argbBlue(p));
    }
}

void blendArgbSpan(uint16_t* dst, const uint32_t* src, int n, uint8_t alpha) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i];
        const uint16_t a = div255(uint16_t(argbAlpha(p) * alpha));
        const uint16_t ia = uint16_t(255u - a);
        const uint16_t d = dst[i];
        dst[i] = pack(div255(uint16_t(argbRed(p) * a + red(d) * ia)), div255(uint16_t(argbGreen(p) * a + green(d) * ia)),
                      div255(uint16_t(argbBlue(p) * a + blue(d) * ia)));
    }
}

void unpackCoverage(uint8_t* coverage, const uint8_t* bits, int firstPixel, int n, int bitsPerPixel) {
    if (bitsPerPixel == 2) unpack<2>(coverage, bits, firstPixel, n);
    else unpack<4>(coverage, bits, firstPixel, n);
}

}  // namespace kit::kernels
