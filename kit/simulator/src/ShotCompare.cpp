/*
 * Compares a picture of the frame buffer with a reference and counts the pixels that differ.
 * pictureOf widens the buffer's 16-bit colours to opaque 32-bit ones, so that comparePictures can
 * work channel by channel on plain arrays without padding between rows.
 */
#include "kit/ShotCompare.h"

#include <cstdlib>

#include "kit/Color.h"
#include "kit/FrameBuffer.h"

namespace kit {

Picture pictureOf(const FrameBuffer& fb)
{
    Picture p;
    p.width = fb.width();
    p.height = fb.height();
    p.argb.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y) {
        const uint16_t* row = fb.row(y);
        for (int x = 0; x < p.width; ++x)
            p.argb[size_t(y) * size_t(p.width) + size_t(x)] = 0xFF000000u | colorFrom565(row[x]).toHex();
    }
    return p;
}

namespace {
int channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

bool masked(const std::vector<Rect>& masks, int x, int y)
{
    for (const Rect& m : masks) {
        if (m.contains(x, y)) return true;
    }
    return false;
}
}  // namespace

long comparePictures(const Picture& actual, const Picture& reference, int threshold, const std::vector<Rect>& masks,
                     Picture* diff)
{
    // Pictures of different sizes have no count; -1 keeps this apart from 0, which means equal,
    // and `diff` is left untouched.
    if (actual.width != reference.width || actual.height != reference.height) return -1;
    if (diff) {
        diff->width = actual.width;
        diff->height = actual.height;
        diff->argb.resize(actual.argb.size());
    }
    long differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const size_t i = size_t(y) * size_t(actual.width) + size_t(x);
            const uint32_t a = actual.argb[i], r = reference.argb[i];
            bool differs = false;
            if (a != r && !masked(masks, x, y)) {
                // Shifts 0, 8 and 16 cover the three colour channels; alpha is not compared. A
                // difference equal to the threshold still passes, and a pixel counts once however
                // many channels differ.
                for (int shift = 0; shift <= 16; shift += 8) {
                    if (std::abs(channel(a, shift) - channel(r, shift)) > threshold) differs = true;
                }
            }
            if (differs) ++differing;
            // The dimming adds a quarter and an eighth of each channel, and the bit masks drop
            // what the shifts bring in from the neighbouring channel: 255 becomes 63 + 31 = 94.
            if (diff) {
                // Dimmed to a third, grey where masked, so that the marks stand out.
                const uint32_t dim = ((a >> 2) & 0x3F3F3F) + ((a >> 3) & 0x1F1F1F);
                diff->argb[i] = differs ? DIFF_MARK : 0xFF000000u | (masked(masks, x, y) ? 0x404040u : dim);
            }
        }
    }
    return differing;
}

}  // namespace kit
