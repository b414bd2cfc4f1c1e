#include "kit/canvas/Circle.h"

#include <algorithm>
#include <cmath>

#include "Coverage.h"

namespace kit {

using canvas::pixelOverlap;

namespace {
constexpr float DEG = 3.14159265358979f / 180.0f;

// Distance from v to the ray from the origin in unit direction (ux, uy).
float rayDistance(float vx, float vy, float ux, float uy) {
    // A point behind the origin is nearest to the origin itself, not to the ray's line.
    const float along = vx * ux + vy * uy;
    if (along <= 0.0f) return std::sqrt(vx * vx + vy * vy);
    return std::fabs(vx * uy - vy * ux);
}
}  // namespace

Rect Circle::getShapeBounds() const {
    // Half the line width lies outside the radius: radius 10 and width 4 reach 12 pixels from the
    // centre.
    const float reach = fromQ5(radius_) + fromQ5(width_) / 2.0f;
    if (reach <= 0.0f) return Rect();
    const float cx = fromQ5(cx_), cy = fromQ5(cy_);
    const int l = std::max(canvas::floorPixel(cx - reach), -32768),
              t = std::max(canvas::floorPixel(cy - reach), -32768);
    const int r = canvas::ceilPixel(cx + reach), b = canvas::ceilPixel(cy + reach);
    return Rect(l, t, std::min(r - l, 32767), std::min(b - t, 32767));
}

float Circle::coverage(float px, float py) const {
    const float vx = px - fromQ5(cx_), vy = py - fromQ5(cy_);
    const float dist = std::sqrt(vx * vx + vy * vy);
    const float r = fromQ5(radius_);
    float c;
    if (width_ == 0) {
        // A disc smaller than a pixel covers no more than its own area.
        c = std::min(pixelOverlap(dist, -1.0f, r), 3.14159265f * r * r);
    } else {
        const float half = fromQ5(width_) / 2.0f;
        c = pixelOverlap(dist, r - half, r + half);
    }
    if (c <= 0.0f) return 0.0f;
    // The order of the two angles does not matter; equal angles draw nothing, and a sweep of 360
    // or more is the full circle.
    int start = std::min(arcStart_, arcEnd_), end = std::max(arcStart_, arcEnd_);
    const int sweep = end - start;
    if (sweep >= 360) return c;
    if (sweep <= 0) return 0.0f;
    // The wedge between the two boundary rays; 0 degrees points up, angles grow clockwise.
    start %= 360;
    // The remainder keeps its sign, so -90 becomes 270 here.
    if (start < 0) start += 360;
    float angle = std::atan2(vx, -vy) / DEG;  // -180..180, clockwise from the top
    if (angle < 0.0f) angle += 360.0f;
    float rel = angle - float(start);
    if (rel < 0.0f) rel += 360.0f;
    const bool inside = rel <= float(sweep);
    const float s = float(start) * DEG, e = float(start + sweep) * DEG;
    const float edge =
        std::min(rayDistance(vx, vy, std::sin(s), -std::cos(s)), rayDistance(vx, vy, std::sin(e), -std::cos(e)));
    // Fades across one pixel: 0.5 on a boundary ray, full half a pixel inside, nothing half a
    // pixel outside.
    const float a = std::clamp(0.5f + (inside ? edge : -edge), 0.0f, 1.0f);
    return c * a;
}

CanvasWidget::RowSpan Circle::coverageRow(int y, int x0, int n, float* out) const {
    const int sweep = std::max(arcStart_, arcEnd_) - std::min(arcStart_, arcEnd_);
    if (sweep < 360) return CanvasWidget::coverageRow(y, x0, n, out);
    // The whole circle, as coverage() works it out without the arc's wedge,
    // only over the columns within reach of its outer edge (with a pixel and
    // a half to spare for rounding).
    const float cx = fromQ5(cx_), r = fromQ5(radius_);
    const float vy = (float(y) + 0.5f) - fromQ5(cy_);
    const bool disc = width_ == 0;
    const float half = fromQ5(width_) / 2.0f;
    const float reach = (disc ? r : r + half) + 2.0f;
    if (reach * reach <= vy * vy) return RowSpan{0, 0};
    const float across = std::sqrt(reach * reach - vy * vy);
    const int from = std::clamp(int(std::floor(cx - across)) - 2 - x0, 0, n);
    const int to = std::clamp(int(std::ceil(cx + across)) + 2 - x0, from, n);
    const float area = 3.14159265f * r * r, inner = r - half, outer = r + half;
    for (int i = from; i < to; ++i) {
        const float vx = (float(x0 + i) + 0.5f) - cx;
        const float dist = std::sqrt(vx * vx + vy * vy);
        const float discPart = pixelOverlap(dist, -1.0f, r);
        const float ringPart = pixelOverlap(dist, inner, outer);
        const float c = disc ? (area < discPart ? area : discPart) : ringPart;
        out[i] = c <= 0.0f ? 0.0f : c;
    }
    return RowSpan{from, to};
}

void Circle::describe(WidgetInfo& info) const {
    CanvasWidget::describe(info);
    info.addExtra("center_x", long(cx_));
    info.addExtra("center_y", long(cy_));
    info.addExtra("radius", long(radius_));
    info.addExtra("line_width", long(width_));
    info.addExtra("arc_start", long(arcStart_));
    info.addExtra("arc_end", long(arcEnd_));
}

}  // namespace kit
