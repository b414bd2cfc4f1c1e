#pragma once
// The widget tree of a screen as JSON lines: one object per drawable in
// drawing order with the keys name, kind, depth, x, y, w, h (absolute),
// visible, touchable, alpha, color, text_id, bitmaps, text, and the keys of
// the drawable's own kind. A shown text area or button label adds the box it
// is seen in, "fit_box": [x, y, w, h], and "wraps" (laid out wrapped at its
// area's width); one that does not fit that box (TextFit.h) also
// "overflow": {px, lines, box, ink}.
#include <ostream>

namespace kit {

class Drawable;
class Screen;

void dumpTree(const Drawable& root, std::ostream& out);
void dumpTree(const Screen& screen, std::ostream& out);

}  // namespace kit
