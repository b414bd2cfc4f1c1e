/*
 * Does the arithmetic for a window that shows a display, with or without a skin picture around it.
 * The transparent opening found in the skin's alpha is where the layout centres the display. The
 * layout is in unzoomed pixels; pointer conversion and the choice of zoom start from it. Results
 * depend on the arguments alone.
 */
#include "kit/hal/WindowLayout.h"

#include <algorithm>

namespace kit {

Rect largestTransparentRect(const std::vector<uint8_t>& alpha, int width, int height)
{
    // Row by row: the height of the transparent column ending at each pixel,
    // then the largest rectangle under that histogram (stack of rising bars).
    Rect best;
    long bestArea = 0;
    // The extra last column keeps height 0. Reaching it pops the bars still standing, so
    // rectangles that touch the right edge are measured too.
    std::vector<int> heights(size_t(width) + 1, 0);
    std::vector<int> stack;
    stack.reserve(size_t(width) + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            heights[size_t(x)] = alpha[size_t(y) * width + x] == 0 ? heights[size_t(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            // Equal bars are popped as well, and the later one inherits the left extent. Heights
            // 2, 2, 0: at x = 1 the first bar gives 2 x 1, at x = 2 the second reaches back to
            // column 0 and gives 2 x 2 = 4.
            while (!stack.empty() && heights[size_t(stack.back())] >= heights[size_t(x)]) {
                const int h = heights[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = long(h) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = Rect(left, y - h + 1, x - left, h);
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

WindowLayout layoutWindow(int displayWidth, int displayHeight, int skinWidth, int skinHeight, const Rect& opening)
{
    WindowLayout layout;
    if (skinWidth < displayWidth || skinHeight < displayHeight) {
        layout.width = displayWidth;
        layout.height = displayHeight;
        layout.display = Rect(0, 0, displayWidth, displayHeight);
        return layout;
    }
    layout.skin = true;
    layout.width = skinWidth;
    layout.height = skinHeight;
    Rect frame(0, 0, skinWidth, skinHeight);
    // An opening too small for the display is ignored; the display is then centred in the whole
    // skin.
    if (opening.width >= displayWidth && opening.height >= displayHeight) {
        frame = opening;
    }
    layout.display = Rect(frame.x + (frame.width - displayWidth) / 2, frame.y + (frame.height - displayHeight) / 2,
                          displayWidth, displayHeight);
    return layout;
}

bool windowToDisplay(const WindowLayout& layout, int zoom, int windowX, int windowY, int16_t& x, int16_t& y)
{
    zoom = std::max(zoom, 1);
    // Floor division, so that points left of or above the window stay outside.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // With zoom 2, windowX = -1 becomes -1, where plain division would give 0, a column of the
    // window.
    const int dx = floorDiv(windowX, zoom) - layout.display.x;
    const int dy = floorDiv(windowY, zoom) - layout.display.y;
    const bool inside = layout.display.translated(-layout.display.x, -layout.display.y).contains(dx, dy);
    // A point outside still yields the nearest edge pixel, along with false. std::clamp needs a
    // display of at least one pixel each way.
    x = int16_t(std::clamp(dx, 0, layout.display.width - 1));
    y = int16_t(std::clamp(dy, 0, layout.display.height - 1));
    return inside;
}

int largestFittingZoom(const WindowLayout& layout, int usableWidth, int usableHeight, int maxZoom)
{
    int zoom = 1;
    while (zoom < maxZoom && layout.width * (zoom + 1) <= usableWidth && layout.height * (zoom + 1) <= usableHeight) {
        ++zoom;
    }
    return zoom;
}

Rect keepOnScreen(const Rect& frame, const Rect& usable)
{
    auto place = [](int at, int size, int start, int room) {
        // A frame larger than the room keeps its left or top edge visible.
        if (size >= room || at < start) return start;
        return at + size > start + room ? start + room - size : at;
    };
    return Rect(int16_t(place(frame.x, frame.width, usable.x, usable.width)),
                int16_t(place(frame.y, frame.height, usable.y, usable.height)), frame.width, frame.height);
}

int nextZoom(int zoom, int largest) { return zoom < largest ? zoom + 1 : 1; }

uint32_t millisecondsUntil(uint64_t now, uint64_t due, uint64_t frequency)
{
    if (due <= now || frequency == 0) {
        return 0;
    }
    // Rounded up so that the wait doesn't end before `due`: one tick at 1000000 ticks per second
    // gives 1 ms, not 0.
    const uint64_t ms = ((due - now) * 1000 + frequency - 1) / frequency;
    return ms > UINT32_MAX ? UINT32_MAX : uint32_t(ms);
}

}  // namespace kit
