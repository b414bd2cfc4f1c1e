/*
 * Builds RGBA video frames from a display's frame buffer, with an optional skin around it and the
 * touch mark on top. setUp fixes the sizes and renders the skin once into background_; compose
 * then copies that, the scaled display and the mark into the caller's buffer. setUp has to come
 * first, and the buffer must hold width_ * height_ * 4 bytes.
 */
#include "kit/video/VideoPicture.h"

#include <cstring>

#include "kit/Color.h"
#include "kit/FrameBuffer.h"
#include "kit/hal/WindowLayout.h"

namespace kit {

namespace {

// Rounds an odd size up by one: 101 becomes 102, 100 stays.
int even(int n) { return n + (n & 1); }

}  // namespace

void VideoPicture::setUp(int displayWidth, int displayHeight, int zoom, const Picture* skin)
{
    zoom_ = zoom < 1 ? 1 : zoom;
    background_.clear();
    WindowLayout layout = layoutWindow(displayWidth, displayHeight, 0, 0, Rect());
    if (skin && skin->width > 0) {
        // The skin's screen opening: its largest fully transparent rectangle, as in the window.
        std::vector<uint8_t> alpha(skin->argb.size());
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(skin->argb[i] >> 24);
        layout = layoutWindow(displayWidth, displayHeight, skin->width, skin->height,
                              largestTransparentRect(alpha, skin->width, skin->height));
    }
    width_ = even(layout.width * zoom_);
    height_ = even(layout.height * zoom_);
    display_ = Rect(int16_t(layout.display.x * zoom_), int16_t(layout.display.y * zoom_), int16_t(displayWidth * zoom_),
                    int16_t(displayHeight * zoom_));
    // Without a skin background_ stays empty, which is how compose knows that there is none.
    if (!layout.skin) return;
    background_.assign(size_t(width_) * size_t(height_) * 4, 0);
    for (int y = 0; y < layout.height * zoom_; ++y) {
        const uint32_t* src = &skin->argb[size_t(y / zoom_) * size_t(skin->width)];
        uint8_t* out = &background_[size_t(y) * size_t(width_) * 4];
        for (int x = 0; x < layout.width * zoom_; ++x) {
            // Dividing by the zoom repeats each skin pixel as a block of zoom_ by zoom_ pixels.
            const uint32_t p = src[x / zoom_];
            const unsigned a = p >> 24;
            // Lays the skin over black, so the result can be opaque: a channel of 200 at alpha 128
            // gives (25600 + 127) / 255 = 100.
            out[x * 4] = uint8_t((((p >> 16) & 0xFF) * a + 127) / 255);
            out[x * 4 + 1] = uint8_t((((p >> 8) & 0xFF) * a + 127) / 255);
            out[x * 4 + 2] = uint8_t(((p & 0xFF) * a + 127) / 255);
            out[x * 4 + 3] = 255;
        }
    }
}

void VideoPicture::compose(const FrameBuffer& fb, const TouchMark& mark, uint8_t* rgba) const
{
    const size_t bytes = size_t(width_) * size_t(height_) * 4;
    if (background_.empty()) {
        // Black is needed only where the display does not cover the picture, such as the extra
        // column when 101 pixels are rounded up to 102. Otherwise the loop below overwrites the
        // whole buffer.
        if (display_.width != width_ || display_.height != height_) {
            for (size_t i = 0; i < bytes; i += 4) {
                rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
                rgba[i + 3] = 255;
            }
        }
    } else {
        std::memcpy(rgba, background_.data(), bytes);
    }
    for (int y = 0; y < display_.height; ++y) {
        const uint16_t* src = fb.row(y / zoom_);
        uint8_t* out = rgba + (size_t(display_.y + y) * size_t(width_) + size_t(display_.x)) * 4;
        for (int x = 0; x < display_.width; ++x) {
            const Color c = colorFrom565(src[x / zoom_]);
            out[x * 4] = c.r;
            out[x * 4 + 1] = c.g;
            out[x * 4 + 2] = c.b;
            out[x * 4 + 3] = 255;
        }
    }
    // Drawn last, or the display pixels would cover it. The mark is in display pixels, so it needs
    // the display's origin and the zoom.
    drawTouchMark(mark, rgba, width_, height_, display_.x, display_.y, zoom_);
}

}  // namespace kit
