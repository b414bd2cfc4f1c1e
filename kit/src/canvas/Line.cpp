/*
 * Computes the bounds and soft-edged coverage of a straight line with round, square or flat ends.
 * updateGeometry caches the start, unit direction, length and half width, and coverage reads only
 * those, while getShapeBounds works from the stored end points.
 */
#include "kit/canvas/Line.h"

#include <algorithm>
#include <cmath>

#include "Coverage.h"

namespace kit {

using canvas::pixelOverlap;

Rect Line::getShapeBounds() const {
    if (width_ == 0) return Rect();
    const float half = fromQ5(width_) / 2.0f;
    const float x1 = fromQ5(x1_), y1 = fromQ5(y1_), x2 = fromQ5(x2_), y2 = fromQ5(y2_);
    // Any end style stays within half the width (times sqrt 2 for square corners) of the end points.
    const float reach = ending_ == SQUARE_CAP_ENDING ? half * 1.4143f : half;
    const int l = canvas::floorPixel(std::min(x1, x2) - reach), t = canvas::floorPixel(std::min(y1, y2) - reach);
    const int r = canvas::ceilPixel(std::max(x1, x2) + reach), b = canvas::ceilPixel(std::max(y1, y2) + reach);
    const int cl = std::max(l, -32768), ct = std::max(t, -32768);
    return Rect(cl, ct, std::min(r - cl, 32767), std::min(b - ct, 32767));
}

// Must run after a change to an end point or the width, or coverage goes on using the old line.
// From (0, 0) to (30, 40) pixels it gives length 50 and direction (0.6, 0.8); a line of no length
// gets direction (0, 0) instead of a division by zero.
void Line::updateGeometry() {
    half_ = fromQ5(width_) / 2.0f;
    ax_ = fromQ5(x1_);
    ay_ = fromQ5(y1_);
    const float dx = fromQ5(x2_) - ax_, dy = fromQ5(y2_) - ay_;
    len_ = std::sqrt(dx * dx + dy * dy);
    ux_ = len_ > 0.0f ? dx / len_ : 0.0f;
    uy_ = len_ > 0.0f ? dy / len_ : 0.0f;
}

float Line::coverage(float px, float py) const {
    const float half = half_, len = len_;
    const float vx = px - ax_, vy = py - ay_;
    if (len <= 0.0f) {
        // A line of no length is a dot with round ends, a square with square ends, nothing otherwise.
        if (ending_ == ROUND_CAP_ENDING) return pixelOverlap(std::sqrt(vx * vx + vy * vy), -half, half);
        if (ending_ == SQUARE_CAP_ENDING) return pixelOverlap(vx, -half, half) * pixelOverlap(vy, -half, half);
        return 0.0f;
    }
    const float ux = ux_, uy = uy_;
    const float along = vx * ux + vy * uy;   // from the start towards the end
    const float across = vx * uy - vy * ux;  // signed distance from the centre line
    switch (ending_) {
    case ROUND_CAP_ENDING: {
        float dist;
        // Before the start or past the end, the distance to the nearer end point rounds the cap;
        // in between, only the distance from the centre line counts.
        if (along < 0.0f) dist = std::sqrt(vx * vx + vy * vy);
        else if (along > len) dist = std::sqrt((along - len) * (along - len) + across * across);
        else dist = std::fabs(across);
        return pixelOverlap(dist, -half, half);
    }
    // Same rectangle as the flat ending, but longer by half the width at both ends.
    case SQUARE_CAP_ENDING: return pixelOverlap(across, -half, half) * pixelOverlap(along, -half, len + half);
    case BUTT_CAP_ENDING:
    // A pixel centred exactly on a flat end is half covered along the line.
    default: return pixelOverlap(across, -half, half) * pixelOverlap(along, 0.0f, len);
    }
}

void Line::describe(WidgetInfo& info) const {
    CanvasWidget::describe(info);
    info.addExtra("start_x", long(x1_));
    info.addExtra("start_y", long(y1_));
    info.addExtra("end_x", long(x2_));
    info.addExtra("end_y", long(y2_));
    info.addExtra("line_width", long(width_));
    info.addExtra("ending", ending_ == ROUND_CAP_ENDING ? "round" : ending_ == SQUARE_CAP_ENDING ? "square" : "flat");
}

}  // namespace kit
