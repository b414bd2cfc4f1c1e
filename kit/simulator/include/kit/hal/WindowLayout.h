#pragma once
// Where the display sits in the window: inside the skin picture's screen
// opening, or alone when there is no skin. All sizes are unzoomed pixels.
#include <cstdint>
#include <vector>

#include "kit/Rect.h"

namespace kit {

struct WindowLayout {
    int width = 0;  // the window, unzoomed
    int height = 0;
    Rect display;       // the display's place in the window
    bool skin = false;  // the skin picture fills the window behind the display
};

// The largest rectangle of fully transparent pixels in an alpha map of
// width x height bytes (row-major); empty when no pixel is transparent.
Rect largestTransparentRect(const std::vector<uint8_t>& alpha, int width, int height);

// The layout for a display of displayWidth x displayHeight in a skin whose
// screen opening is `opening` (empty: none found). The display is centred in
// the opening when the opening can hold it, else centred in the skin. A skin
// smaller than the display is not used. skinWidth 0: no skin.
WindowLayout layoutWindow(int displayWidth, int displayHeight, int skinWidth, int skinHeight, const Rect& opening);

// Maps a point of the zoomed window to display coordinates. Returns false
// when it lies outside the display; `x`, `y` are then clamped to its edge.
bool windowToDisplay(const WindowLayout& layout, int zoom, int windowX, int windowY, int16_t& x, int16_t& y);

// The largest zoom, 1 .. maxZoom, at which the whole window fits a screen
// area of usableWidth x usableHeight (1 when even that does not fit).
int largestFittingZoom(const WindowLayout& layout, int usableWidth, int usableHeight, int maxZoom);

// Where a window's frame goes so that it lies wholly on the usable area of
// its screen: moved no further than needed; a frame larger than the area
// has its top-left corner at the area's.
Rect keepOnScreen(const Rect& frame, const Rect& usable);

// The zoom after `zoom` when stepping up to `largest` and then back to 1.
int nextZoom(int zoom, int largest);

// Whole milliseconds to sleep from `now` until `due` (performance-counter
// ticks at `frequency` per second), rounded up so that one sleep reaches the
// frame; 0 when it is due already.
uint32_t millisecondsUntil(uint64_t now, uint64_t due, uint64_t frequency);

}  // namespace kit
