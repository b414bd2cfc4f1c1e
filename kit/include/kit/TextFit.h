#pragma once
// Whether the texts of a tree fit the box the user sees each of them in:
// the text area's own rectangle, narrowed to the drawable it is drawn on
// where there is one (the topmost opaque box, image, button or slider drawn
// before it that holds the start of its first line and at least half of
// the text). A text fits when its whole
// laid-out width stands inside that box and all its lines show in the
// area's height; a text cut with the ellipsis does not fit. The label of a
// button with a label is seen in the whole button, centred.
#include <functional>

#include "kit/Rect.h"
#include "kit/TextLayout.h"

namespace kit {

class Drawable;
class TextArea;

struct TextFit {
    Rect box;                         // on the display: where the text can show
    Rect ink;                         // on the display: the whole laid-out text, aligned as drawn
    int overflowPx = 0;               // how far the text runs out of the box, left and right together
    int overflowLines = 0;            // lines that the area's height does not show
    const Drawable* frame = nullptr;  // the drawable the box was narrowed to, if any
    bool wraps = false;               // laid out wrapped at the area's width

    bool fits() const { return overflowPx == 0 && overflowLines == 0; }
};

// The fit of `text` laid out in the text area `own` (wrapped at its width
// when `wrap`, aligned in it) and seen in `box`: its ink, and how far it runs
// out of the box and of the lines the area's height shows. `frame` stays null.
TextFit fitTextInBox(const FontData& font, const TextIterator& text, Alignment alignment, bool wrap, const Rect& own,
                     const Rect& box);

// Every shown, unrotated text area and button label of the tree under
// `root` with its fit, in drawing order (the drawable is the text area or
// the button).
void measureTextFits(const Drawable& root, const std::function<void(const Drawable&, const TextFit&)>& each);

}  // namespace kit
