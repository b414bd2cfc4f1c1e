#pragma once
// An axis-aligned rectangle in pixels: x, y of the top-left corner, width, height.
#include <algorithm>
#include <cstdint>

namespace kit {

struct Rect {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;

    constexpr Rect() = default;
    constexpr Rect(int x_, int y_, int w, int h)
        : x(static_cast<int16_t>(x_)), y(static_cast<int16_t>(y_)), width(static_cast<int16_t>(w)),
          height(static_cast<int16_t>(h)) {}

    constexpr int right() const { return x + width; }    // one past the last column
    constexpr int bottom() const { return y + height; }  // one past the last row
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr int32_t area() const { return isEmpty() ? 0 : int32_t(width) * height; }

    constexpr bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    constexpr bool contains(const Rect& o) const {
        return !o.isEmpty() && o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
    constexpr bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }

    // The common part; empty (0,0,0,0) when the rectangles do not meet.
    constexpr Rect operator&(const Rect& o) const {
        if (!intersects(o)) return Rect();
        const int l = std::max<int>(x, o.x), t = std::max<int>(y, o.y);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return Rect(l, t, r - l, b - t);
    }
    Rect& operator&=(const Rect& o) { return *this = *this & o; }

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    constexpr Rect united(const Rect& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        const int l = std::min<int>(x, o.x), t = std::min<int>(y, o.y);
        const int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return Rect(l, t, r - l, b - t);
    }

    constexpr Rect translated(int dx, int dy) const { return Rect(x + dx, y + dy, width, height); }

    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// `area` less `hole`: at most four rectangles (above and below the hole
// across the whole area, then left and right of it) written to `out`.
// Returns how many.
constexpr int subtractRect(const Rect& area, const Rect& hole, Rect out[4]) {
    const Rect h = hole & area;
    if (h.isEmpty()) {
        if (area.isEmpty()) return 0;
        out[0] = area;
        return 1;
    }
    const Rect parts[4] = {
        Rect(area.x, area.y, area.width, h.y - area.y),
        Rect(area.x, h.bottom(), area.width, area.bottom() - h.bottom()),
        Rect(area.x, h.y, h.x - area.x, h.height),
        Rect(h.right(), h.y, area.right() - h.right(), h.height),
    };
    int n = 0;
    for (const Rect& p : parts) {
        if (!p.isEmpty()) out[n++] = p;
    }
    return n;
}

}  // namespace kit
