/*
 * Follows one touch and shows it in a picture as a dot while pressed and as a growing, fading ring
 * after release. touched records the phases, at turns the record into a TouchMark for a given
 * tick, and drawTouchMark blends that mark into RGBA pixels. Since at changes nothing, a mark can
 * be asked for at any tick.
 */
#include "kit/video/TouchMarks.h"

#include <algorithm>
#include <cmath>

namespace kit {

void TouchMarks::touched(FrameSink::Touch phase, int16_t x, int16_t y, long tick)
{
    switch (phase) {
    case FrameSink::Touch::Down:
        down_ = true;
        x_ = x;
        y_ = y;
        break;
    case FrameSink::Touch::Move:
        if (down_) {
            x_ = x;
            y_ = y;
        }
        break;
    case FrameSink::Touch::Up:
        // An Up without a Down is ignored. The ring is placed at the last tracked position, not at
        // the x and y that come with the Up.
        if (!down_) break;
        down_ = false;
        released_ = true;
        releaseX_ = x_;
        releaseY_ = y_;
        releaseTick_ = tick;
        break;
    }
}

TouchMark TouchMarks::at(long tick, double tickMs) const
{
    TouchMark mark;
    if (down_) {
        mark.dot = true;
        mark.dotX = x_;
        mark.dotY = y_;
    }
    // Independent of the dot, so a new press can show while the ring of the last release still
    // fades. A tick before the release gives a negative age and no ring.
    if (released_) {
        const int age = int(std::lround(double(tick - releaseTick_) * tickMs));
        if (age >= 0 && age < RING_MS) {
            mark.ring = true;
            mark.ringX = releaseX_;
            mark.ringY = releaseY_;
            mark.ringAgeMs = age;
        }
    }
    return mark;
}

namespace {

// Blends colour (r, g, b) at `alpha` (0..1) into one pixel.
void blend(uint8_t* p, float r, float g, float b, float alpha)
{
    if (alpha <= 0.0f) return;
    alpha = std::min(alpha, 1.0f);
    p[0] = uint8_t(std::lround(p[0] + (r - p[0]) * alpha));
    p[1] = uint8_t(std::lround(p[1] + (g - p[1]) * alpha));
    p[2] = uint8_t(std::lround(p[2] + (b - p[2]) * alpha));
}

// Calls f(pixel, distance) for every pixel within `reach` of (cx, cy).
template <typename F>
void forDisc(uint8_t* rgba, int width, int height, float cx, float cy, float reach, F f)
{
    // The square around the disc is clipped to the picture, so a mark partly or wholly outside
    // writes nothing beyond the buffer. Distances are taken from pixel centres, hence the 0.5
    // below.
    const int x0 = std::max(0, int(std::floor(cx - reach))), x1 = std::min(width - 1, int(std::ceil(cx + reach)));
    const int y0 = std::max(0, int(std::floor(cy - reach))), y1 = std::min(height - 1, int(std::ceil(cy + reach)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= reach) f(rgba + (size_t(y) * size_t(width) + size_t(x)) * 4, d);
        }
    }
}

// Coverage of a band of half-width `half` around radius `radius` at distance d, with a soft pixel edge.
float band(float d, float radius, float half) { return std::clamp(half + 0.5f - std::fabs(d - radius), 0.0f, 1.0f); }

}  // namespace

void drawTouchMark(const TouchMark& mark, uint8_t* rgba, int width, int height, int originX, int originY, int zoom)
{
    const float z = float(zoom);
    const float radius = float(TouchMarks::DOT_RADIUS) * z;
    if (mark.ring) {
        // t runs from 0 at release towards 1: the ring grows from the dot's radius to 2.5 times
        // that while it fades out. Halfway it has 1.75 times the radius and half the strength.
        const float t = float(mark.ringAgeMs) / float(TouchMarks::RING_MS);
        const float cx = float(originX) + (float(mark.ringX) + 0.5f) * z;
        const float cy = float(originY) + (float(mark.ringY) + 0.5f) * z;
        const float r = radius * (1.0f + 1.5f * t);
        const float fade = 1.0f - t;
        forDisc(rgba, width, height, cx, cy, r + 4.0f * z, [&](uint8_t* p, float d) {
            blend(p, 30, 30, 30, 0.45f * fade * band(d, r, 2.5f * z));  // a dark edge on light screens
            blend(p, 255, 255, 255, 0.85f * fade * band(d, r, 1.2f * z));
        });
    }
    if (mark.dot) {
        const float cx = float(originX) + (float(mark.dotX) + 0.5f) * z;
        const float cy = float(originY) + (float(mark.dotY) + 0.5f) * z;
        forDisc(rgba, width, height, cx, cy, radius + 3.0f * z, [&](uint8_t* p, float d) {
            blend(p, 20, 20, 20, 0.5f * band(d, radius, 1.5f * z));  // a dark rim: seen on light screens
            // Full strength up to 0.6 of the radius, then falling evenly to 0 at the rim.
            const float core = std::clamp((radius - d) / (0.4f * radius), 0.0f, 1.0f);  // soft towards the rim
            blend(p, 255, 255, 255, 0.7f * core);
        });
    }
}

}  // namespace kit
