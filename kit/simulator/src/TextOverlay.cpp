/*
 * Keeps a few lines of text and draws them on a filled box through a window backend. setText
 * splits and copies the text into fixed buffers, box measures what is stored, and draw paints that
 * box first and the glyphs over it. Positions are window pixels, while glyph sizes and padding are
 * font pixels multiplied by scale.
 */
#include "kit/hal/TextOverlay.h"

#include <algorithm>
#include <cstring>

#include "kit/hal/PerfOverlay.h"

namespace kit {

namespace {
constexpr int ADVANCE = PerfOverlay::GLYPH_WIDTH + 1;
constexpr int LINE_ADVANCE = PerfOverlay::GLYPH_HEIGHT + 3;
constexpr int PADDING = 4;  // font pixels around the text
}  // namespace

// A null or empty text leaves no lines. Longer lines are cut to LINE_SIZE - 1 bytes, lines past
// MAX_LINES are dropped, and a line feed at the very end adds no empty line.
void TextOverlay::setText(const char* text)
{
    lines_ = 0;
    while (text && *text && lines_ < MAX_LINES) {
        const char* end = std::strchr(text, '\n');
        const size_t length = end ? size_t(end - text) : std::strlen(text);
        const size_t kept = std::min(length, size_t(LINE_SIZE - 1));
        std::memcpy(text_[lines_], text, kept);
        text_[lines_][kept] = 0;
        ++lines_;
        if (!end) break;
        text = end + 1;
    }
}

Rect TextOverlay::box(int x, int y, int scale) const
{
    size_t longest = 0;
    for (int i = 0; i < lines_; ++i) longest = std::max(longest, std::strlen(text_[i]));
    // The advances include the gap after a glyph or line; the last one has none, hence the - 1
    // here and the - 3 below.
    const int width = (int(longest) * ADVANCE - 1 + 2 * PADDING) * scale;
    const int height = (lines_ * LINE_ADVANCE - 3 + 2 * PADDING) * scale;
    return Rect(x, y, width, height);
}

void TextOverlay::draw(WindowBackend& backend, int x, int y, int scale, OverlayColor boxColor,
                       OverlayColor textColor) const
{
    if (lines_ == 0) return;
    if (scale < 1) scale = 1;
    backend.fillRect(box(x, y, scale), boxColor);
    // One line at a time: at most three lit runs per glyph row.
    static constexpr int RUNS = LINE_SIZE * PerfOverlay::GLYPH_HEIGHT * 3;
    Rect runs[RUNS];
    for (int i = 0; i < lines_; ++i) {
        const int n = PerfOverlay::textRects(text_[i], x + PADDING * scale, y + (PADDING + i * LINE_ADVANCE) * scale,
                                             scale, runs, RUNS);
        for (int k = 0; k < n; ++k) backend.fillRect(runs[k], textColor);
    }
}

}  // namespace kit
