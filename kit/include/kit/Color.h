#pragma once
// Colours: layouts give 24-bit RGB; the display holds 16-bit RGB565.
#include <cstdint>

namespace kit {

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return Color{r, g, b}; }
    // 0xRRGGBB
    static constexpr Color hex(uint32_t v) { return Color{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
    constexpr uint32_t toHex() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
    // Truncates each channel to 5-6-5 bits.
    constexpr uint16_t to565() const { return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
};

constexpr uint16_t rgb565(uint8_t r, uint8_t g, uint8_t b) { return Color{r, g, b}.to565(); }

// Expands an RGB565 pixel to 24 bits, replicating the high bits into the low
// ones so that full intensity stays 255.
constexpr Color colorFrom565(uint16_t p) {
    const uint8_t r5 = uint8_t((p >> 11) & 0x1F), g6 = uint8_t((p >> 5) & 0x3F), b5 = uint8_t(p & 0x1F);
    return Color{uint8_t((r5 << 3) | (r5 >> 2)), uint8_t((g6 << 2) | (g6 >> 4)), uint8_t((b5 << 3) | (b5 >> 2))};
}

namespace colors {
constexpr Color BLACK{0, 0, 0};
constexpr Color WHITE{255, 255, 255};
}  // namespace colors

}  // namespace kit
