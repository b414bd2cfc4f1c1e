#pragma once
// The window's performance overlay (F6): frame rate, the last frame's render
// time and the area it redrew, in a small box in the window's top-left
// corner, written in a built-in 5 x 7 pixel font of rectangles. The figures
// and the rectangles to fill are computed here, without any platform; the window only
// fills them. The overlay lives in the window, never in the display's frame
// buffer, so screenshots of the display never show it. Fixed storage:
// nothing is allocated.
#include <cstdint>

#include "kit/Rect.h"

namespace kit {

class PerfOverlay {
public:
    static constexpr int LINES = 3;
    static constexpr int LINE_SIZE = 32;
    static constexpr int GLYPH_WIDTH = 5, GLYPH_HEIGHT = 7;
    static constexpr int HISTORY = 128;             // frame times kept for the frame rate
    static constexpr double RATE_WINDOW_MS = 1000;  // the frame rate is taken over the last second
    static constexpr double REFRESH_MS = 500;       // an idle window shows new figures this often
    // Rectangles of one drawing: the box and at most three runs per glyph row
    // of every character the lines can hold.
    static constexpr int MAX_RECTS = 1 + LINES * (LINE_SIZE - 1) * GLYPH_HEIGHT * 3;

    // One frame ended at `nowMs` (any steady clock in milliseconds), spent
    // `renderMs` drawing and redrew `drawnPixels` of the display's `displayPixels`.
    void frame(double nowMs, double renderMs, int32_t drawnPixels, int32_t displayPixels);
    void clear();

    // Frames per second over the last second; 0 until two frames are known.
    double framesPerSecond() const;
    double lastRenderMs() const { return renderMs_; }
    int32_t lastDrawnPixels() const { return drawnPixels_; }
    // The redrawn share of the display in percent (0 .. 100).
    double lastDrawnPercent() const;

    // Whether the window must be drawn again at `nowMs` to show the
    // figures although the display did not change; `shown` after drawing it.
    bool refreshDue(double nowMs) const { return nowMs - shownAtMs_ >= REFRESH_MS; }
    void shown(double nowMs) { shownAtMs_ = nowMs; }

    // The three lines of text ("FPS 60.0", "RENDER 0.42 MS", "AREA 1200 PX 0.2%").
    void formatLines(char lines[LINES][LINE_SIZE]) const;

    // The overlay as rectangles in window pixels, its corner at (x, y), each
    // font pixel `scale` window pixels: the background box first, then the
    // lit runs of the text. Returns the number written to `out` (at most `capacity`).
    int layout(int x, int y, int scale, Rect* out, int capacity) const;

    // The rows of a character of the font (bit 4 is the leftmost column),
    // null for a character it does not have (drawn as a space). Lower-case
    // letters are drawn as upper-case.
    static const uint8_t* glyph(char c);
    // The lit runs of `text` drawn at (x, y), one rectangle per horizontal
    // run of a glyph row. Returns the number written (at most `capacity`).
    static int textRects(const char* text, int x, int y, int scale, Rect* out, int capacity);

private:
    double times_[HISTORY] = {};
    int count_ = 0;  // frames in times_
    int next_ = 0;   // where the next time goes
    double renderMs_ = 0;
    int32_t drawnPixels_ = 0;
    int32_t displayPixels_ = 0;
    double shownAtMs_ = -1e300;
};

}  // namespace kit
