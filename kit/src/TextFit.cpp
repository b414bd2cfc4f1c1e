/*
 * Measures how texts in a drawable tree fit their space and hands each result to a callback. The
 * tree is first flattened into a list with absolute rectangles and inherited visibility, parents
 * before children. Button labels are measured against their button; text areas against their own
 * rectangle, or against its overlap with an opaque frame found by searching the list backwards.
 * Hidden, rotated, fontless and zero-width texts are not reported.
 */
#include "kit/TextFit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/Container.h"
#include "kit/TextLayout.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/TextArea.h"

namespace kit {

namespace {

struct Placed {
    // Borrowed from the tree, so the list is valid only while the tree stays unchanged.
    const Drawable* d;
    Rect abs;
    bool shown;
};

// Adds a drawable before its children and siblings in their list order, so a lower index means
// drawn earlier. Hidden drawables are added too, with shown false, which their whole subtree
// inherits.
void collect(const Drawable& d, int x, int y, bool parentShown, std::vector<Placed>& out) {
    const bool shown = parentShown && d.isVisible() && d.getAlpha() > 0;
    out.push_back({&d, Rect(int16_t(x), int16_t(y), d.getWidth(), d.getHeight()), shown});
    if (const auto* c = dynamic_cast<const Container*>(&d)) {
        for (const Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
            collect(*child, x + child->getX(), y + child->getY(), shown, out);
        }
    }
}

// The kinds a text is seen drawn on.
bool isFrame(const Drawable& d) {
    static const char* const kinds[] = {"Box",          "BoxWithBorder",   "Image",          "Slider",     "Button",
                                        "ToggleButton", "ButtonWithLabel", "ButtonWithIcon", "RadioButton"};
    for (const char* k : kinds) {
        if (std::strcmp(d.kind(), k) == 0) return true;
    }
    return false;
}

}  // namespace

TextFit fitTextInBox(const FontData& font, const TextIterator& text, Alignment alignment, bool wrap, const Rect& own,
                     const Rect& box) {
    const TextExtent e = measureText(font, text, wrap ? own.width : 0);
    TextFit fit;
    int inkX = own.x;
    switch (alignment) {
    // Text wider than its area sticks out equally on both sides: with own.x 10, own.width 50 and a
    // text 70 wide, inkX is 10 + (-20) / 2 = 0.
    case Alignment::Center: inkX = own.x + (own.width - e.width) / 2; break;
    case Alignment::Right: inkX = own.right() - e.width; break;
    default: break;
    }
    fit.ink = Rect(int16_t(inkX), own.y, int16_t(e.width), int16_t(heightOfLines(font, e.lines)));
    fit.box = box;
    // Adds up what sticks out on both sides: ink 0..70 in a box 10..60 gives 10 + 10 = 20. Lines
    // are checked against the height of own, not of box.
    fit.overflowPx = std::max(0, fit.ink.right() - box.right()) + std::max(0, box.x - fit.ink.x);
    fit.overflowLines = std::max(0, e.lines - linesInHeight(font, own.height));
    fit.wraps = wrap;
    return fit;
}

void measureTextFits(const Drawable& root, const std::function<void(const Drawable&, const TextFit&)>& each) {
    std::vector<Placed> all;
    const Rect rootAbs = root.getAbsoluteRect();
    collect(root, rootAbs.x, rootAbs.y, true, all);
    for (size_t i = 0; i < all.size(); ++i) {
        if (const auto* button = dynamic_cast<const ButtonWithLabel*>(all[i].d)) {
            // A label is centred on its button, one block of lines.
            const FontData* font = button->getLabelText().getFont();
            if (!all[i].shown || !font || button->getLabelRotation() != TextRotation::None) continue;
            const TextIterator it(button->getLabelText().getText());
            const TextFit fit = fitTextInBox(*font, it, Alignment::Center, false, all[i].abs, all[i].abs);
            if (fit.ink.width > 0) each(*button, fit);
            continue;
        }
        const auto* text = dynamic_cast<const TextArea*>(all[i].d);
        if (!text || !all[i].shown || text->getRotation() != TextRotation::None) continue;
        const FontData* font = text->getTypedText().getFont();
        const TextIterator it = text->textIterator();
        if (!font || it.isNull()) continue;
        const Rect own = all[i].abs;
        const Alignment alignment = text->getTypedText().getAlignment();
        TextFit fit = fitTextInBox(*font, it, alignment, text->getWrapping(), own, own);
        if (fit.ink.width == 0) continue;
        const int inkX = fit.ink.x;
        // What the text stands on: the topmost frame drawn before it that
        // holds the middle of its first line's start.
        const int ax = std::clamp(inkX, int(own.x), own.right() - 1);
        const int ay = own.y + std::min<int>(font->baseline, own.height) / 2;
        // Testing j before the decrement lets the unsigned index stop cleanly after 0.
        for (size_t j = i; j-- > 0;) {
            if (!all[j].shown || !isFrame(*all[j].d) || !all[j].abs.contains(ax, ay)) continue;
            const Rect& f = all[j].abs;
            // A text is seen in an opaque frame that holds at least half of
            // it: not on a translucent level bar, nor on the edge of a box
            // it only starts on (a separator between two fields).
            const int held = std::min(f.right(), fit.ink.right()) - std::max<int>(f.x, fit.ink.x);
            // Ink 10..50 on a frame 0..25 has held 15, and 30 < 40, so the search goes on to
            // frames further below.
            if (all[j].d->getAlpha() < 255 || 2 * held < fit.ink.width) continue;
            const int left = std::max<int>(own.x, f.x);
            const int right = std::min(own.right(), f.right());
            // A frame as wide as the area or wider changes nothing; the area itself stays the box.
            if (left > own.x || right < own.right()) {
                fit.box = Rect(int16_t(left), own.y, int16_t(right - left), own.height);
                fit.frame = all[j].d;
            }
            break;
        }
        if (fit.frame) {
            const Drawable* frame = fit.frame;
            // Measured again for the sideways overflow in the narrower box. Wrapping still follows
            // own.width, and the frame is set again because the new result replaces the whole
            // struct.
            fit = fitTextInBox(*font, it, alignment, text->getWrapping(), own, fit.box);
            fit.frame = frame;
        }
        each(*text, fit);
    }
}

}  // namespace kit
