#pragma once
// The window's picture composed in memory, for back ends that show a
// finished picture (an SDL window surface, a Win32 window, a browser's
// canvas): the skin scaled to the window over black (composed once, when the
// size changes), the display scaled into its place, the overlays blended in.
// Pixels 0x00RRGGBB, row by row. It keeps the areas drawn since they were
// last shown, so that a back end can show only those.
#include <cstdint>
#include <vector>

#include "kit/InvalidatedRegion.h"
#include "kit/PngFile.h"
#include "kit/Rect.h"
#include "kit/hal/WindowBackend.h"

namespace kit {

class FrameBuffer;

class WindowPicture {
public:
    // A window of width x height pixels showing `skin` (null: none) and a
    // display of displayWidth x displayHeight.
    void setUp(int width, int height, const Picture* skin, int displayWidth, int displayHeight);
    // A new window size (the zoom changed): the skin is scaled anew.
    void resize(int width, int height);

    // Copies `area` of the display's frame buffer into the picture's copy of it.
    void updateDisplay(const FrameBuffer& fb, const Rect& area);
    // The skin, then the display's copy scaled into `display`.
    void draw(const Rect& display);
    // The same for `area` of the picture only; the rest stays as it is.
    void drawArea(const Rect& display, const Rect& area);
    // The whole of `surface` (a side panel) scaled into `area`.
    void drawSurface(const FrameBuffer& surface, const Rect& area);
    void fillRect(const Rect& area, OverlayColor color);
    void outlineRect(const Rect& area, OverlayColor color);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* pixels() const { return canvas_.data(); }
    // The picture with opaque alpha.
    void read(Picture& picture) const;

    // The areas drawn since clearChanges(), in the picture's pixels.
    const InvalidatedRegion& changes() const { return changes_; }
    void clearChanges() { changes_.clear(); }

private:
    void scaleSkin();

    int width_ = 0;
    int height_ = 0;
    Picture skin_;
    std::vector<uint32_t> background_;  // the skin scaled to the window, over black
    std::vector<uint32_t> display_;     // the display's copy
    int displayWidth_ = 0;
    int displayHeight_ = 0;
    std::vector<uint32_t> canvas_;  // the window's picture
    InvalidatedRegion changes_;
};

}  // namespace kit
