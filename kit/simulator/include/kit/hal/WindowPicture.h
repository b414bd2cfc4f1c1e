#pragma once
// The window's picture composed in memory, for back ends that show a
// finished picture (a Win32 window, a browser's canvas): the skin scaled to
// the window over black, the display scaled into its place, the overlays
// blended in. Pixels 0x00RRGGBB, row by row.
#include <cstdint>
#include <vector>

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
    void fillRect(const Rect& area, OverlayColor color);
    void outlineRect(const Rect& area, OverlayColor color);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* pixels() const { return canvas_.data(); }
    // The picture with opaque alpha.
    void read(Picture& picture) const;

private:
    void scaleSkin();

    int width_ = 0;
    int height_ = 0;
    Picture skin_;
    std::vector<uint32_t> background_;  // the skin scaled to the window, over black
    std::vector<uint32_t> display_;     // the display's copy
    int displayWidth_ = 0;
    int displayHeight_ = 0;
    std::vector<uint32_t> canvas_;      // the window's picture
};

} // namespace kit
