#pragma once
// The widget tree of a screen as JSON lines: one object per drawable in
// drawing order with the keys name, kind, depth, x, y, w, h (absolute),
// visible, touchable, alpha, color, text_id, bitmaps, text, and the keys of
// the drawable's own kind. A shown text that does not fit the box it is seen
// in (TextFit.h) adds "overflow": {px, lines, box, ink}.
#include <ostream>

namespace kit {

class Drawable;
class Screen;

void dumpTree(const Drawable& root, std::ostream& out);
void dumpTree(const Screen& screen, std::ostream& out);

}  // namespace kit
