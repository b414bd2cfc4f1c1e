#pragma once
// The picture of one recorded frame: the display scaled by the recording's
// zoom (nearest neighbour, the colours as a screenshot gives them), in the
// skin picture when asked, with the touch marks. Both sizes are rounded up
// to even numbers (the video formats ask for that), the added edge black.
#include <cstdint>
#include <vector>

#include "kit/PngFile.h"
#include "kit/Rect.h"
#include "kit/video/TouchMarks.h"

namespace kit {

class FrameBuffer;

class VideoPicture {
public:
    // For a display of displayWidth x displayHeight at `zoom`, in `skin`
    // (null: the bare display). A skin too small for the display is not used.
    void setUp(int displayWidth, int displayHeight, int zoom, const Picture* skin);

    int width() const { return width_; }
    int height() const { return height_; }
    // Where the display sits in the picture (picture pixels).
    Rect display() const { return display_; }
    bool hasSkin() const { return !background_.empty(); }

    // Composes the frame into `rgba` (width() x height() x 4 bytes).
    void compose(const FrameBuffer& fb, const TouchMark& mark, uint8_t* rgba) const;

private:
    int width_ = 0;
    int height_ = 0;
    int zoom_ = 1;
    Rect display_;
    std::vector<uint8_t> background_;  // the skin over black, RGBA; empty without one
};

}  // namespace kit
