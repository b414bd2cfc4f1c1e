#pragma once
// 8-bit alpha blending in the RGB565 domain.
#include <cstdint>

namespace kit {

// round(v / 255) for v in 0..255*255, without a division.
constexpr uint32_t div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// a * b / 255, rounded: combines two alpha values.
constexpr uint8_t mulAlpha(uint8_t a, uint8_t b) { return uint8_t(div255(uint32_t(a) * b)); }

// src over dst with coverage `alpha` (0 keeps dst, 255 gives src), per channel, rounded.
constexpr uint16_t blend565(uint16_t src, uint16_t dst, uint8_t alpha) {
    const uint32_t ia = 255u - alpha;
    const uint32_t r = div255(((src >> 11) & 0x1Fu) * alpha + ((dst >> 11) & 0x1Fu) * ia);
    const uint32_t g = div255(((src >> 5) & 0x3Fu) * alpha + ((dst >> 5) & 0x3Fu) * ia);
    const uint32_t b = div255((src & 0x1Fu) * alpha + (dst & 0x1Fu) * ia);
    return uint16_t((r << 11) | (g << 5) | b);
}

// A 24-bit source colour over an RGB565 pixel: the source is reduced to 565 first.
constexpr uint16_t blend888Over565(uint8_t r, uint8_t g, uint8_t b, uint16_t dst, uint8_t alpha) {
    return blend565(uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)), dst, alpha);
}

}  // namespace kit
