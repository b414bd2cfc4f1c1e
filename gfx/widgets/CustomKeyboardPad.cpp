/*
 * Turns touches on the keyboard into text edits and actions. A press goes through
 * handleClickEvent() to press(), which searches the layout's callback areas and then its keys; an
 * area runs its callback, while a key is looked up in the current mapping list and goes to type().
 * type() and erase() edit the caller's buffer at position_, and invalidateEnteredText() then picks
 * the part to show. The press stays remembered so that repeatPress() can replay it until
 * endPress(). A key types only once setLayout(), setBuffer() and setKeymappingList() have all been
 * called.
 */
#include "widgets/CustomKeyboardPad.h"

#include "kit/Font.h"
#include "kit/FontProvider.h"
#include "kit/Graphics.h"
#include "kit/TextLayout.h"
#include "kit/TypedText.h"
#include "kit/WidgetInfo.h"

CustomKeyboardPad::CustomKeyboardPad()
{
    setTouchable(true);
    highlight_.setVisible(false);
    highlight_.setName("keyHighlight");
    add(highlight_);
    enteredText_.setName("enteredText");
    enteredText_.setWrapping(true);
    add(enteredText_);
}

// Keeps a pointer to `layout`, so it must outlive the pad. With a larger overhang of 3, a text
// line at x 10 and 100 wide is placed at x 7 and 106 wide.
void CustomKeyboardPad::setLayout(const keyboard::Layout& layout)
{
    layout_ = &layout;
    // Widened on both sides by the key font's overhang, so that glyphs at the
    // edges are not cut.
    int widen = 0;
    if (const kit::FontData* font = kit::FontProvider::font(layout.key_font))
        widen = font->maxLeftOverhang > font->maxRightOverhang ? font->maxLeftOverhang : font->maxRightOverhang;
    const kit::Rect& r = layout.text_rect;
    enteredText_.setPosition(int16_t(r.x - widen), r.y, int16_t(r.width + 2 * widen), r.height);
    enteredText_.setTypedText(kit::TypedText(layout.text));
    enteredText_.setColor(layout.text_color);
}

// Typing restarts at position 0 whatever the buffer holds; to append to existing text, call
// setBufferPosition() with its length afterwards.
void CustomKeyboardPad::setBuffer(char16_t* buffer, uint16_t size)
{
    buffer_ = buffer;
    size_ = size;
    position_ = 0;
    enteredText_.setWildcard(buffer);
}

void CustomKeyboardPad::setBufferPosition(uint16_t position)
{
    // The last unit is kept for the terminator: with a size of 125, a position of 125 or more
    // becomes 124.
    position_ = (size_ > 0 && position >= size_) ? uint16_t(size_ - 1) : position;
}

void CustomKeyboardPad::setKeymappingList(const keyboard::MappingList& list)
{
    mapping_ = &list;
    invalidate();
}

void CustomKeyboardPad::setAreaCallback(int index, kit::GenericCallback<>& callback)
{
    if (index >= 0 && index < keyboard::area_count) areaCallbacks_[index] = &callback;
}

bool CustomKeyboardPad::type(char16_t c)
{
    // A zero `c` comes from a key without a character in the current list. In a buffer of 125 the
    // last character is accepted at position 123, and its terminator lands at 124.
    if (!buffer_ || size_ == 0 || c == 0 || position_ >= size_ - 1) return false;
    buffer_[position_++] = c;
    buffer_[position_] = 0;
    invalidateEnteredText();
    if (keyListener_ && keyListener_->isValid()) keyListener_->execute(c);
    return true;
}

bool CustomKeyboardPad::erase()
{
    if (!buffer_ || position_ == 0) return false;
    buffer_[--position_] = 0;
    invalidateEnteredText();
    return true;
}

void CustomKeyboardPad::invalidateEnteredText()
{
    // A text longer than the line's room shows its end, where the typing is:
    // its first characters give way until the rest fits.
    uint16_t first = 0;
    const kit::FontData* font = enteredText_.getTypedText().getFont();
    if (buffer_ && font) {
        // Each pass measures the wrapped height of the remaining text and drops one more leading
        // character. Only the start of the shown text moves; the buffer keeps everything typed.
        while (first < position_ &&
               kit::measureText(*font, kit::TextIterator(buffer_ + first), enteredText_.getWidth()).height >
                   enteredText_.getHeight()) {
            ++first;
        }
    }
    enteredText_.setWildcard(buffer_ ? buffer_ + first : nullptr);
    enteredText_.invalidate();
}

void CustomKeyboardPad::repeatPress()
{
    // Replaying the stored point repeats the whole search, so a mapping list changed meanwhile
    // takes effect.
    if (keyPressed_ && pressRepeats_) press(pressX_, pressY_);
}

void CustomKeyboardPad::endPress()
{
    hideHighlight();
    keyPressed_ = false;
    pressRepeats_ = false;
}

void CustomKeyboardPad::handleClickEvent(const kit::ClickEvent& event)
{
    if (event.getType() == kit::ClickEvent::PRESSED) {
        press(event.getX(), event.getY());
    } else {
        endPress();
    }
}

void CustomKeyboardPad::press(int16_t x, int16_t y)
{
    if (!layout_) return;
    // The press is remembered before anything acts: an action that hides the
    // keyboard ends it again, and must not leave it held.
    keyPressed_ = true;
    pressX_ = x;
    pressY_ = y;
    // The second bound protects areaCallbacks_, which has a fixed number of slots whatever the
    // layout's count.
    for (int i = 0; i < layout_->area_count && i < keyboard::area_count; ++i) {
        const keyboard::CallbackArea& a = layout_->areas[i];
        kit::GenericCallback<>* callback = areaCallbacks_[i];
        // An area without a valid callback is passed over, so a key under the same point can still
        // take the press.
        if (!a.rect.contains(x, y) || !callback || !callback->isValid()) continue;
        pressRepeats_ = a.repeats;
        // Must come before execute(): the callback may call endPress(), and a highlight shown
        // after that would stay on.
        showHighlight(a.rect, a.highlight);
        callback->execute();
        return;
    }
    for (int i = 0; i < layout_->key_count; ++i) {
        const keyboard::Key& k = layout_->keys[i];
        if (k.id == 0 || !k.rect.contains(x, y)) continue;
        pressRepeats_ = true;
        showHighlight(k.rect, k.highlight);
        if (mapping_) type(keyboard::character_of(*mapping_, k.id));
        return;
    }
    pressRepeats_ = false;
}

void CustomKeyboardPad::showHighlight(const kit::Rect& rect, kit::BitmapId bitmap)
{
    // The old place is marked for redrawing before the picture moves to another key.
    hideHighlight();
    highlight_.setBitmap(bitmap);
    highlight_.setXY(rect.x, rect.y);
    highlight_.setVisible(true);
    highlight_.invalidate();
}

void CustomKeyboardPad::hideHighlight()
{
    if (!highlight_.isVisible()) return;
    highlight_.invalidate();
    highlight_.setVisible(false);
}

kit::Drawable* CustomKeyboardPad::findTouchTarget(int16_t x, int16_t y)
{
    if (isVisible() && isTouchable() && kit::Rect(0, 0, getWidth(), getHeight()).contains(x, y)) return this;
    return nullptr;
}

void CustomKeyboardPad::draw(const kit::Graphics& g, const kit::Rect& area) const
{
    // The children come first so that the labels lie on top of the press highlight.
    drawChildren(g, area);
    if (!layout_ || !mapping_) return;
    const kit::FontData* font = kit::FontProvider::font(layout_->key_font);
    if (!font) return;
    for (int i = 0; i < layout_->key_count; ++i) {
        const keyboard::Key& k = layout_->keys[i];
        if (!k.rect.intersects(area)) continue;
        const char16_t c = keyboard::character_of(*mapping_, k.id);
        if (c == 0) continue;
        const kit::GlyphNode* glyph = kit::findGlyphOrFallback(*font, c);
        if (!glyph) continue;
        const char16_t label[2] = {c, 0};
        const int width = kit::textWidth(*font, label);
        // Centres the label: a 20 wide character on an 80 wide key starts 30 from the key's left
        // edge.
        const int penX = k.rect.x + (k.rect.width - width) / 2;
        const int top = k.rect.y + (k.rect.height - int(font->lineHeight)) / 2;
        g.drawGlyph(*font, *glyph, penX, top + font->baseline, layout_->key_color);
    }
}

void CustomKeyboardPad::describe(kit::WidgetInfo& info) const
{
    // Its text: the key labels it draws, in the order of the layout's keys.
    if (layout_ && mapping_) {
        info.hasText = true;
        int n = 0;
        for (int i = 0; i < layout_->key_count && n < kit::WidgetInfo::MAX_TEXT - 1; ++i) {
            const char16_t c = keyboard::character_of(*mapping_, layout_->keys[i].id);
            // Keys without a character are skipped, so an index in this text need not match the
            // key's index.
            if (c != 0) info.text[n++] = kit::Unicode(c);
        }
        info.text[n] = 0;
    }
    info.addExtra("position", long(position_));
    info.addExtra("keyPressed", keyPressed_);
}
