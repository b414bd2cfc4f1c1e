/*
 * Turns the 16-bit frame buffer into RGBA bytes for a canvas and collects the areas that changed.
 * present() converts what a frame drew and adds it to uploads_, which gathers areas over several
 * frames until takeUploads() hands them over and empties it.
 */
#include "kit/hal/HALBrowser.h"

#include "kit/Color.h"

namespace kit {

HALBrowser::HALBrowser(int16_t width, int16_t height)
    : HAL(width, height), rgba_(size_t(width) * size_t(height) * 4, 0xFF) {}

bool HALBrowser::initialize(std::string&) {
    // The first upload is the whole display, whatever the first frame draws.
    const Rect all(0, 0, getDisplayWidth(), getDisplayHeight());
    convert(all);
    uploads_.clear();
    uploads_.add(all);
    return true;
}

void HALBrowser::convert(const Rect& area) {
    const FrameBuffer& fb = frameBuffer();
    const int w = fb.width();
    for (int y = area.y; y < area.y + area.height; ++y) {
        const uint16_t* src = fb.row(y);
        uint8_t* dst = &rgba_[(size_t(y) * size_t(w) + size_t(area.x)) * 4];
        for (int x = area.x; x < area.x + area.width; ++x, dst += 4) {
            const Color c = colorFrom565(src[x]);
            // The fourth byte is left alone: the constructor filled rgba_ with 0xFF, so alpha
            // stays opaque.
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
        }
    }
}

void HALBrowser::present(const InvalidatedRegion& drawn) {
    const Rect screen(0, 0, getDisplayWidth(), getDisplayHeight());
    for (const Rect& r : drawn) {
        const Rect area = r & screen;
        if (area.isEmpty()) continue;
        convert(area);
        uploads_.add(area);
    }
}

int HALBrowser::takeUploads(int32_t* out) {
    int n = 0;
    for (const Rect& r : uploads_) {
        // `out` needs room for four numbers per area, 4 * CAPACITY at most.
        out[n * 4] = r.x;
        out[n * 4 + 1] = r.y;
        out[n * 4 + 2] = r.width;
        out[n * 4 + 3] = r.height;
        ++n;
    }
    uploads_.clear();
    return n;
}

}  // namespace kit
