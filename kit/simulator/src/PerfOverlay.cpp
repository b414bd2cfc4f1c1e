/*
 * Keeps the times of recent frames in a ring and turns them, with the last frame's render time and
 * pixel counts, into a small block of text built from rectangles. frame() feeds the ring,
 * framesPerSecond() and lastDrawnPercent() derive figures from it, and formatLines() prints them.
 * layout() then returns a background box followed by the lit runs of each glyph. Nothing is drawn
 * here; the caller gets the rectangles and a count.
 */
#include "kit/hal/PerfOverlay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kit {

namespace {

// A row keeps its pixels in the low five bits, leftmost in 0x10, so 0x11 lights both outer
// columns.
struct Glyph {
    char c;
    uint8_t rows[PerfOverlay::GLYPH_HEIGHT];
};

// 5 x 7 glyphs: the digits, the letters of the overlay's words and a few signs.
constexpr Glyph font[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

constexpr int ADVANCE = PerfOverlay::GLYPH_WIDTH + 1;  // a column between characters
constexpr int LINE_ADVANCE = PerfOverlay::GLYPH_HEIGHT + 3;
constexpr int PADDING = 3;  // font pixels around the text

}  // namespace

void PerfOverlay::frame(double nowMs, double renderMs, int32_t drawnPixels, int32_t displayPixels)
{
    times_[next_] = nowMs;
    // next_ is the slot to write next, so the newest time sits just before it; once count_ reaches
    // HISTORY the oldest time is overwritten.
    next_ = (next_ + 1) % HISTORY;
    if (count_ < HISTORY) ++count_;
    renderMs_ = renderMs;
    drawnPixels_ = drawnPixels;
    displayPixels_ = displayPixels;
}

void PerfOverlay::clear() { *this = PerfOverlay(); }

// Walks back from the newest time until one lies more than RATE_WINDOW_MS before it. N times span
// N - 1 intervals: 0, 20 and 40 ms, all inside the window, give 2 * 1000 / 40 = 50. Too few times,
// or a clock that did not advance, give 0.
double PerfOverlay::framesPerSecond() const
{
    if (count_ < 2) return 0;
    // Adding HISTORY first keeps the index from going negative when next_ is 0.
    const double newest = times_[(next_ + HISTORY - 1) % HISTORY];
    double oldest = newest;
    int frames = 1;
    for (int i = 2; i <= count_; ++i) {
        const double t = times_[(next_ + HISTORY - i) % HISTORY];
        if (newest - t > RATE_WINDOW_MS) break;
        oldest = t;
        ++frames;
    }
    if (frames < 2 || newest <= oldest) return 0;
    return double(frames - 1) * 1000.0 / (newest - oldest);
}

double PerfOverlay::lastDrawnPercent() const
{
    if (displayPixels_ <= 0) return 0;
    return 100.0 * double(drawnPixels_) / double(displayPixels_);
}

void PerfOverlay::formatLines(char lines[LINES][LINE_SIZE]) const
{
    std::snprintf(lines[0], LINE_SIZE, "FPS %.1f", framesPerSecond());
    std::snprintf(lines[1], LINE_SIZE, "RENDER %.2f MS", renderMs_);
    std::snprintf(lines[2], LINE_SIZE, "AREA %ld PX %.1f%%", long(drawnPixels_), lastDrawnPercent());
}

// The box comes first, so text drawn in list order lands on top of it. When capacity runs out the
// text is cut short and the count still matches what was written.
int PerfOverlay::layout(int x, int y, int scale, Rect* out, int capacity) const
{
    if (capacity <= 0) return 0;
    if (scale < 1) scale = 1;
    char lines[LINES][LINE_SIZE];
    formatLines(lines);
    size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, std::strlen(line));
    // The last character has no gap after it, hence the - 1; the - 3 below likewise drops the gap
    // under the last line.
    const int width = (int(longest) * ADVANCE - 1 + 2 * PADDING) * scale;
    const int height = (LINES * LINE_ADVANCE - 3 + 2 * PADDING) * scale;
    out[0] = Rect(x, y, width, height);
    int n = 1;
    for (int i = 0; i < LINES; ++i) {
        n += textRects(lines[i], x + PADDING * scale, y + (PADDING + i * LINE_ADVANCE) * scale, scale, out + n,
                       capacity - n);
    }
    return n;
}

const uint8_t* PerfOverlay::glyph(char c)
{
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const Glyph& g : font) {
        if (g.c == c) return g.rows;
    }
    return nullptr;
}

int PerfOverlay::textRects(const char* text, int x, int y, int scale, Rect* out, int capacity)
{
    int n = 0;
    for (int i = 0; text[i] != 0; ++i) {
        const uint8_t* rows = glyph(text[i]);
        // A character without a glyph, such as a space, draws nothing but keeps its place, because
        // left is computed from i.
        if (!rows) continue;
        const int left = x + i * ADVANCE * scale;
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            for (int col = 0; col < GLYPH_WIDTH;) {
                if (!(rows[row] & (0x10 >> col))) {
                    ++col;
                    continue;
                }
                // Lit neighbours in a row become one rectangle: 0x0E gives a single one, three
                // columns wide from column 1.
                int end = col;
                while (end < GLYPH_WIDTH && (rows[row] & (0x10 >> end))) ++end;
                if (n == capacity) return n;
                out[n++] = Rect(left + col * scale, y + row * scale, (end - col) * scale, scale);
                col = end;
            }
        }
    }
    return n;
}

}  // namespace kit
