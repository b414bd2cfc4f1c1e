#pragma once
// The areas of the display to redraw in the next frame: a small set of
// non-overlapping rectangles. Overlapping additions are merged into their
// bounding rectangle; when the set is full, the new area is merged into the
// rectangle whose bounding box grows least.
#include <cstdint>

#include "kit/Rect.h"

namespace kit {

class InvalidatedRegion {
public:
    static constexpr int CAPACITY = 16;

    void add(const Rect& area);
    void clear() { count_ = 0; }
    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }
    const Rect& operator[](int i) const { return rects_[i]; }
    const Rect* begin() const { return rects_; }
    const Rect* end() const { return rects_ + count_; }
    // Total pixels covered.
    int32_t area() const;
    // The smallest rectangle holding all areas.
    Rect bounds() const;

private:
    void removeAt(int i);

    Rect rects_[CAPACITY];
    int count_ = 0;
};

}  // namespace kit
