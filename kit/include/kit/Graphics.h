#pragma once
// Drawing into the frame buffer for one drawable: coordinates are relative to
// the drawable's top-left corner, and everything is clipped to the area being
// redrawn (absolute `clip`).
#include <cstdint>

#include "kit/BitmapData.h"
#include "kit/Color.h"
#include "kit/FontData.h"
#include "kit/FrameBuffer.h"
#include "kit/Rect.h"
#include "kit/Types.h"

namespace kit {

class Graphics {
public:
    Graphics(FrameBuffer& fb, int16_t originX, int16_t originY, const Rect& clip);

    // The graphics of a child placed at (x, y) inside this one, clipped to `childClip` (relative to this one).
    Graphics child(int16_t x, int16_t y, const Rect& childClip) const;

    FrameBuffer& frameBuffer() const { return fb_; }
    int16_t originX() const { return ox_; }
    int16_t originY() const { return oy_; }
    // The absolute clip rectangle.
    const Rect& clip() const { return clip_; }
    // The clip rectangle relative to the origin.
    Rect localClip() const { return clip_.translated(-ox_, -oy_); }

    // A solid rectangle; alpha 255 writes the colour, 0 draws nothing.
    void fillRect(const Rect& area, Color color, uint8_t alpha = 255) const;
    // One pixel (relative) with coverage `alpha`, if inside the clip: for
    // drawing code that computes its own coverage (lines, circles).
    void blendPixel(int x, int y, Color color, uint8_t alpha) const;
    // Copies into each row of `area` (relative, clipped) the row `period`
    // rows above it, top to bottom: a pattern drawn in the rows above `area`
    // repeats down through it. The rows above must lie inside the clip.
    void repeatRows(const Rect& area, int period) const;
    // A bitmap with its top-left corner at (x, y), with its own alpha (ARGB8888) times `alpha`.
    void drawBitmap(const BitmapData& bitmap, int x, int y, uint8_t alpha = 255) const;
    // One glyph of `font` with the pen at (penX, baselineY); returns nothing drawn outside the clip.
    void drawGlyph(const FontData& font, const GlyphNode& glyph, int penX, int baselineY, Color color,
                   uint8_t alpha = 255) const;
    // As drawGlyph, but the text is turned by 270 degrees (it reads upwards) inside
    // an area `areaHeight` pixels high: unrotated layout (u, v) lands at (v, areaHeight - 1 - u).
    void drawGlyphRotated270(const FontData& font, const GlyphNode& glyph, int penU, int baselineV, int areaHeight,
                             Color color, uint8_t alpha = 255) const;

private:
    FrameBuffer& fb_;
    int16_t ox_;
    int16_t oy_;
    Rect clip_;
};

}  // namespace kit
