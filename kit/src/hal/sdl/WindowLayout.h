#pragma once
// Where the display sits in the window: inside the skin picture's screen
// opening, or alone when there is no skin. All sizes are unzoomed pixels.
#include <cstdint>
#include <vector>

#include "kit/Rect.h"

namespace kit {

struct WindowLayout {
    int width = 0;    // the window, unzoomed
    int height = 0;
    Rect display;     // the display's place in the window
    bool skin = false; // the skin picture fills the window behind the display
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

} // namespace kit
