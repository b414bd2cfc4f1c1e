#include "kit/InvalidatedRegion.h"

namespace kit {

void InvalidatedRegion::removeAt(int i) {
    rects_[i] = rects_[count_ - 1];
    --count_;
}

void InvalidatedRegion::add(const Rect& area) {
    if (area.isEmpty()) return;
    Rect r = area;
    // Merge with every rectangle it meets until none is left to meet: the
    // rectangles stay disjoint, so no pixel is drawn twice in a frame.
    bool merged = true;
    while (merged) {
        merged = false;
        for (int i = 0; i < count_; ++i) {
            if (rects_[i].contains(r)) return;
            if (rects_[i].intersects(r)) {
                r = r.united(rects_[i]);
                removeAt(i);
                merged = true;
                break;
            }
        }
    }
    if (count_ < CAPACITY) {
        rects_[count_++] = r;
        return;
    }
    // Full: merge into the rectangle whose bounding box grows least, then
    // merge again with whatever the grown rectangle now meets.
    int best = 0;
    int64_t bestGrowth = INT64_MAX;
    for (int i = 0; i < count_; ++i) {
        const int64_t growth = int64_t(rects_[i].united(r).area()) - rects_[i].area();
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    const Rect grown = rects_[best].united(r);
    removeAt(best);
    add(grown);
}

int32_t InvalidatedRegion::area() const {
    int32_t a = 0;
    for (const Rect& r : *this) a += r.area();
    return a;
}

Rect InvalidatedRegion::bounds() const {
    Rect b;
    for (const Rect& r : *this) b = b.united(r);
    return b;
}

}  // namespace kit
