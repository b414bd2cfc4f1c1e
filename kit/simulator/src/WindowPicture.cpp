/*
 * Composes the window's picture in memory from three buffers: the skin scaled to the window, the
 * display at its own size, and the canvas that combines them. After setUp, updateDisplay refreshes
 * only the display buffer; draw or drawArea then bring it onto the canvas, and fillRect,
 * outlineRect and drawSurface paint over that. Whatever writes to the canvas also adds its area to
 * changes_.
 */
#include "kit/hal/WindowPicture.h"

#include <algorithm>
#include <cstring>

#include "kit/Color.h"
#include "kit/FrameBuffer.h"

namespace kit {

namespace {

// `color` blended over the pixel 0x00RRGGBB with its alpha.
uint32_t blend(uint32_t pixel, OverlayColor color)
{
    // Adding 127 rounds to the nearest value. Alpha 0 keeps the pixel and 255 replaces it; black
    // at alpha 69 turns 255 into 186.
    const unsigned a = color.a, na = 255 - a;
    const unsigned r = (((pixel >> 16) & 0xFF) * na + color.r * a + 127) / 255;
    const unsigned g = (((pixel >> 8) & 0xFF) * na + color.g * a + 127) / 255;
    const unsigned b = ((pixel & 0xFF) * na + color.b * a + 127) / 255;
    return (r << 16) | (g << 8) | b;
}

}  // namespace

void WindowPicture::setUp(int width, int height, const Picture* skin, int displayWidth, int displayHeight)
{
    // Copied, so the caller's picture may go away afterwards, while resize can still scale from
    // the original.
    skin_ = skin ? *skin : Picture();
    displayWidth_ = displayWidth;
    displayHeight_ = displayHeight;
    display_.assign(size_t(displayWidth) * size_t(displayHeight), 0);
    resize(width, height);
}

// Leaves display_ alone, so the next draw shows the last display content without a new upload. The
// canvas is black until then.
void WindowPicture::resize(int width, int height)
{
    width_ = width;
    height_ = height;
    scaleSkin();
}

void WindowPicture::scaleSkin()
{
    background_.assign(size_t(width_) * size_t(height_), 0);
    canvas_.assign(background_.size(), 0);
    changes_.clear();
    changes_.add(Rect(0, 0, width_, height_));
    if (skin_.width <= 0 || skin_.height <= 0) return;
    // Nearest neighbour, over black; the skin keeps its shape when a side
    // panel widens the window.
    const int skinWidth = std::min(width_, skin_.width * height_ / skin_.height);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* source = &skin_.argb[size_t(y * skin_.height / height_) * size_t(skin_.width)];
        uint32_t* out = &background_[size_t(y) * size_t(width_)];
        for (int x = 0; x < skinWidth; ++x) {
            const uint32_t p = source[x * skin_.width / skinWidth];
            out[x] = blend(0, OverlayColor{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    }
}

void WindowPicture::updateDisplay(const FrameBuffer& fb, const Rect& area)
{
    // Clipped first, as the loops below index the buffers without further checks.
    const Rect r = area & Rect(0, 0, displayWidth_, displayHeight_);
    for (int y = r.y; y < r.y + r.height; ++y) {
        const uint16_t* source = fb.row(y) + r.x;
        uint32_t* out = &display_[size_t(y) * size_t(displayWidth_) + size_t(r.x)];
        for (int x = 0; x < r.width; ++x) {
            const Color c = colorFrom565(source[x]);  // as in the screenshots
            out[x] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    }
}

void WindowPicture::draw(const Rect& display) { drawArea(display, Rect(0, 0, width_, height_)); }

// Rebuilds one area from the background and the display, which also erases overlays painted there
// before. `display` is the display's place in the window and may be larger than its buffer.
void WindowPicture::drawArea(const Rect& display, const Rect& area)
{
    const Rect r = area & Rect(0, 0, width_, height_);
    if (r.isEmpty()) return;
    changes_.add(r);
    for (int y = r.y; y < r.y + r.height; ++y) {
        const size_t row = size_t(y) * size_t(width_);
        std::memcpy(&canvas_[row + size_t(r.x)], &background_[row + size_t(r.x)], size_t(r.width) * sizeof(uint32_t));
    }
    const Rect shown = r & display;
    // Past this point display has a width and height above 0, so the divisions below are defined.
    if (shown.isEmpty()) return;
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        // Nearest row: with 240 rows shown 480 high, window row 5 of the display takes row 2.
        const uint32_t* source =
            &display_[size_t((y - display.y) * displayHeight_ / display.height) * size_t(displayWidth_)];
        uint32_t* out = &canvas_[size_t(y) * size_t(width_)];
        // At equal width the columns match one to one and a row can be copied whole.
        if (display.width == displayWidth_) {
            std::memcpy(out + shown.x, source + (shown.x - display.x), size_t(shown.width) * sizeof(uint32_t));
            continue;
        }
        for (int x = shown.x; x < shown.x + shown.width; ++x) {
            out[x] = source[(x - display.x) * displayWidth_ / display.width];
        }
    }
}

// Scales the surface to fill area. Source positions are counted from area, not from the clipped r,
// so a part cut off at the window's edge does not shift the rest.
void WindowPicture::drawSurface(const FrameBuffer& surface, const Rect& area)
{
    const Rect r = area & Rect(0, 0, width_, height_);
    if (r.isEmpty()) return;
    changes_.add(r);
    for (int y = r.y; y < r.y + r.height; ++y) {
        const uint16_t* source = surface.row((y - area.y) * surface.height() / area.height);
        uint32_t* out = &canvas_[size_t(y) * size_t(width_)];
        for (int x = r.x; x < r.x + r.width; ++x) {
            const Color c = colorFrom565(source[(x - area.x) * surface.width() / area.width]);
            out[x] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    }
}

// Blends with what the canvas already holds, so filling the same area twice with a translucent
// colour shows more strongly.
void WindowPicture::fillRect(const Rect& area, OverlayColor color)
{
    const Rect r = area & Rect(0, 0, width_, height_);
    changes_.add(r);
    for (int y = r.y; y < r.y + r.height; ++y) {
        uint32_t* out = &canvas_[size_t(y) * size_t(width_)];
        for (int x = r.x; x < r.x + r.width; ++x) out[x] = blend(out[x], color);
    }
}

void WindowPicture::outlineRect(const Rect& area, OverlayColor color)
{
    if (area.width <= 0 || area.height <= 0) return;
    fillRect(Rect(area.x, area.y, area.width, 1), color);
    if (area.height > 1) fillRect(Rect(area.x, area.y + area.height - 1, area.width, 1), color);
    // The sides leave out the corner rows, because a pixel covered twice would be blended twice. A
    // 4x3 outline is 4 + 4 + 1 + 1 = 10 pixels.
    if (area.height > 2) {
        fillRect(Rect(area.x, area.y + 1, 1, area.height - 2), color);
        if (area.width > 1) fillRect(Rect(area.x + area.width - 1, area.y + 1, 1, area.height - 2), color);
    }
}

void WindowPicture::read(Picture& picture) const
{
    picture.width = width_;
    picture.height = height_;
    picture.argb.resize(canvas_.size());
    // Canvas pixels have a top byte of 0, which would read as fully transparent in the picture, so
    // the alpha is set to opaque.
    for (size_t i = 0; i < canvas_.size(); ++i) picture.argb[i] = canvas_[i] | 0xFF000000u;
}

}  // namespace kit
