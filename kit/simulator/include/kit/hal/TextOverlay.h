#pragma once
// A box of text that the window lays over its picture: the key list of F1
// and the window's short notices (a zoom that does not fit the screen). It
// is written in the performance overlay's 5 x 7 pixel font, lives in the
// window only and never in the display's frame buffer, so screenshots of the
// display never show it. Fixed storage: nothing is allocated.
#include <cstdint>

#include "kit/Rect.h"
#include "kit/hal/WindowBackend.h"

namespace kit {

class TextOverlay {
public:
    static constexpr int MAX_LINES = 32;
    static constexpr int LINE_SIZE = 112;

    // Lines separated by '\n', each cut to LINE_SIZE - 1 characters; lines
    // beyond MAX_LINES are left out.
    void setText(const char* text);
    void clear() { lines_ = 0; }
    bool isEmpty() const { return lines_ == 0; }
    int lineCount() const { return lines_; }
    const char* line(int i) const { return text_[i]; }

    // The box around the text with its corner at (x, y), each font pixel
    // `scale` window pixels.
    Rect box(int x, int y, int scale) const;
    // Fills the box and the lit runs of the text over the picture of `backend`.
    void draw(WindowBackend& backend, int x, int y, int scale, OverlayColor boxColor, OverlayColor textColor) const;

private:
    char text_[MAX_LINES][LINE_SIZE] = {};
    int lines_ = 0;
};

}  // namespace kit
