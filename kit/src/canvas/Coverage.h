#pragma once
// Helpers of the canvas shapes: how much of a one-pixel-wide interval lies
// inside another, which is the coverage of a pixel whose centre is at distance
// `d` from a band's middle along one axis.
#include <algorithm>
#include <cmath>

namespace kit::canvas {

// Length of [lo, hi] inside [a, b] (0 when they do not meet). The choices
// are made on values (std::min and std::max choose between references), so
// that loops over rows of pixels become vector code.
inline float overlap(float lo, float hi, float a, float b) {
    const float end = b < hi ? b : hi;
    const float start = lo < a ? a : lo;
    const float v = end - start;
    return v > 0.0f ? v : 0.0f;
}

// Coverage of the pixel centred at `d` by the interval [a, b] (the pixel spans d - 0.5 .. d + 0.5).
inline float pixelOverlap(float d, float a, float b) { return overlap(d - 0.5f, d + 0.5f, a, b); }

// Pixel bounds (floor / ceil) of a span given in pixels, widened by one pixel for the soft edge.
inline int floorPixel(float v) { return int(std::floor(v)) - 1; }
inline int ceilPixel(float v) { return int(std::ceil(v)) + 1; }

}  // namespace kit::canvas
