/*
 * Scrolls a long vertical list using only a few drawables, which are rebound to other items as
 * they come into view. The scroll position is offset_, 0 at the top and negative further down, and
 * bound_ records which item each drawable shows. Touch, drag, swipe and timer ticks all end in
 * setOffset, which clamps the position and calls layout. Layout places the drawables and asks the
 * update callback to fill those whose item changed.
 */
#include "kit/widgets/ScrollList.h"

#include <algorithm>
#include <cstdlib>


namespace kit {

namespace {
// Settling onto the nearest item after a drag.
constexpr int16_t SETTLE_FRAMES = 8;

// Integer division in C++ rounds towards zero; this rounds down, so -3 / 4 gives -1 and not 0.
int32_t divFloor(int32_t a, int32_t b) {
    const int32_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
}  // namespace

ScrollList::ScrollList() : fling_(*this) {
    setTouchable(true);
    // An entry of -1 means that the drawable shows no item.
    std::fill(std::begin(bound_), std::end(bound_), int16_t(-1));
}

ScrollList::~ScrollList() = default;

void ScrollList::setDrawables(DrawableListItemsInterface& items, UpdateItemCallback& updateItem) {
    removeAll();
    // The items and the callback are kept as pointers, so both must outlive their use by the list.
    items_ = &items;
    updateItem_ = &updateItem;
    drawableCount_ = std::min<int16_t>(items.getNumberOfDrawables(), MAX_DRAWABLES);
    for (int16_t j = 0; j < drawableCount_; ++j) {
        bound_[j] = -1;
        if (Drawable* d = items.getDrawable(j)) {
            // Hidden until layout gives it an item, so a drawable that is not needed does not show
            // up.
            d->setVisible(false);
            add(*d);
        }
    }
    layout(true);
}

void ScrollList::setNumberOfItems(int16_t n) {
    itemCount_ = n < 0 ? 0 : n;
    // A running fling aims at a target worked out for the old item count.
    fling_.stop();
    offset_ = clampOffset(offset_);
    // All visible items are bound again, because the same index may now stand for other content.
    layout(true);
    invalidate();
}

void ScrollList::setItemSize(int16_t size) {
    itemSize_ = size < 1 ? 1 : size;
    offset_ = clampOffset(offset_);
    layout(false);
}

void ScrollList::setItemMargin(int16_t margin) {
    itemMargin_ = margin < 0 ? 0 : margin;
    offset_ = clampOffset(offset_);
    layout(false);
}

void ScrollList::setPadding(int16_t before, int16_t after) {
    paddingBefore_ = before < 0 ? 0 : before;
    paddingAfter_ = after < 0 ? 0 : after;
    offset_ = clampOffset(offset_);
    layout(false);
}

void ScrollList::setWidth(int16_t w) { Container::setWidth(w); }

void ScrollList::setHeight(int16_t h) {
    // The height decides both the scroll range and how many items fit, so the offset and the
    // layout follow it.
    Container::setHeight(h);
    offset_ = clampOffset(offset_);
    layout(false);
}

void ScrollList::initialize() {
    Container::initialize();
    layout(true);
}

void ScrollList::refreshItems() {
    for (int16_t j = 0; j < drawableCount_; ++j) {
        if (bound_[j] >= 0) bind(j, bound_[j]);
    }
    invalidate();
}

void ScrollList::refreshItem(int16_t item) {
    for (int16_t j = 0; j < drawableCount_; ++j) {
        // The test for item >= 0 keeps a call with -1 from matching the unbound drawables.
        if (bound_[j] == item && item >= 0) {
            bind(j, item);
            if (Drawable* d = items_->getDrawable(j)) d->invalidate();
        }
    }
}

// The lowest offset puts the end of the content at the bottom edge. Ten items of 30 with margin 2
// and no padding take 318 pixels, so a height of 100 gives -218. Content shorter than the widget
// gives 0 and cannot scroll.
int32_t ScrollList::getMinOffset() const {
    if (itemCount_ == 0) return 0;
    const int32_t content = int32_t(paddingBefore_) + int32_t(itemCount_) * itemSize_ +
                            int32_t(itemCount_ - 1) * itemMargin_ + paddingAfter_;
    return std::min<int32_t>(0, int32_t(getHeight()) - content);
}

int32_t ScrollList::clampOffset(int32_t offset) const { return std::clamp(offset, getMinOffset(), int32_t(0)); }

// Finds the resting place closest to an offset. With a step of 32 and a minimum of -218, offset
// -50 gives k = 66 / 32 = 2 and rests at -64. Offset -206 gives boundary -192, but the end stop is
// nearer (12 against 14), so it rests at -218.
int32_t ScrollList::snapOffset(int32_t offset) const {
    const int32_t step = getItemStep();
    const int32_t minOffset = getMinOffset();
    offset = clampOffset(offset);
    // The boundary where the item nearest the top starts at the top.
    const int32_t k = divFloor(-offset + step / 2, step);
    const int32_t boundary = clampOffset(-k * step);
    // The end stop is a resting place of its own when it lies between boundaries.
    return std::abs(minOffset - offset) < std::abs(boundary - offset) ? minOffset : boundary;
}

void ScrollList::setOffset(int32_t offset) {
    const int32_t o = clampOffset(offset);
    if (o == offset_) return;
    offset_ = o;
    layout(false);
    invalidate();
}

int16_t ScrollList::getFirstVisibleItem() const {
    if (itemCount_ == 0) return -1;
    const int32_t step = getItemStep();
    const int32_t pos = -offset_ - paddingBefore_;
    // The top padding is still in view, so the list starts with item 0.
    if (pos < 0) return 0;
    int32_t k = pos / step;
    if (pos - k * step >= itemSize_) ++k;  // the top pixel row lies in the gap after item k
    return int16_t(std::min<int32_t>(k, itemCount_ - 1));
}

// Gives -1 for a point in the padding, in the gap between two items or past the last item, so a
// tap there selects nothing.
int16_t ScrollList::getItemAt(int16_t y) const {
    if (y < 0 || y >= getHeight()) return -1;
    const int32_t step = getItemStep();
    const int32_t pos = int32_t(y) - offset_ - paddingBefore_;
    if (pos < 0) return -1;
    const int32_t k = pos / step;
    if (pos - k * step >= itemSize_ || k >= itemCount_) return -1;
    return int16_t(k);
}

int16_t ScrollList::getItemOfDrawable(int16_t drawableIndex) const {
    return (drawableIndex >= 0 && drawableIndex < drawableCount_) ? bound_[drawableIndex] : -1;
}

void ScrollList::bind(int16_t drawable, int16_t item) {
    bound_[drawable] = item;
    if (updateItem_ && updateItem_->isValid()) updateItem_->execute(items_, drawable, item);
}

// Drawable j serves the items whose index leaves remainder j when divided by drawableCount_. With
// five drawables and first 7, drawable 2 shows item 7, drawable 3 item 8, and drawable 0 item 10.
// Scrolling on by one item therefore rebinds just the drawable that left the top, while the others
// only move.
void ScrollList::layout(bool rebindAll) {
    if (!items_) return;
    const int16_t first = getFirstVisibleItem();
    const int32_t step = getItemStep();
    for (int16_t j = 0; j < drawableCount_; ++j) {
        Drawable* d = items_->getDrawable(j);
        if (!d) continue;
        int32_t item = -1;
        int32_t top = 0;
        if (first >= 0) {
            // The first item from `first` on that this drawable is responsible for.
            item = first + ((j - first % drawableCount_) + drawableCount_) % drawableCount_;
            top = paddingBefore_ + item * step + offset_;
            if (item >= itemCount_ || top >= getHeight()) item = -1;
        }
        if (item < 0) {
            // Clearing the binding along with hiding makes the item count as changed when it
            // returns, so it is filled afresh.
            d->setVisible(false);
            bound_[j] = -1;
            continue;
        }
        d->setXY(d->getX(), int16_t(top));
        d->setVisible(true);
        // Skipping unchanged items keeps the update callback from running for every drawable on
        // each scrolled pixel.
        if (rebindAll || bound_[j] != item) bind(j, int16_t(item));
    }
}

// Falls back to a direct jump when there is no distance, no frame count or no timer slot, so the
// target is reached in any case.
void ScrollList::startAnimation(int32_t target, int16_t frames) {
    target = clampOffset(target);
    if (target == offset_ || frames <= 0) {
        fling_.stop();
        setOffset(target);
        return;
    }
    if (!fling_.start(offset_, target, frames)) setOffset(target);
}

void ScrollList::animateToItem(int16_t item, int16_t frames) {
    // Item 0 maps to offset 0, so the chosen item comes to rest paddingBefore_ pixels below the
    // top edge unless clamping stops it earlier.
    startAnimation(-int32_t(std::max<int16_t>(item, 0)) * getItemStep(), frames);
}

void ScrollList::handleTickEvent() {
    if (fling_.isRunning()) setOffset(fling_.tick(easing_));
}

// Returns the list itself and not the item under the finger, so that clicks and drags arrive here;
// getItemAt finds the item later.
Drawable* ScrollList::findTouchTarget(int16_t x, int16_t y) {
    if (isVisible() && isTouchable() && Rect(0, 0, getWidth(), getHeight()).contains(x, y)) return this;
    return nullptr;
}

void ScrollList::handleClickEvent(const ClickEvent& event) {
    switch (event.getType()) {
    case ClickEvent::PRESSED:
        touching_ = true;
        dragged_ = false;
        dragRemainder_ = 0;
        // Must be read before stop clears it. A touch that halts a moving list is not taken as a
        // tap on an item.
        stoppedAnimation_ = fling_.isRunning();
        fling_.stop();
        break;
    case ClickEvent::RELEASED:
    case ClickEvent::CANCEL: {
        const bool tap = touching_ && !dragged_ && !stoppedAnimation_ && event.getType() == ClickEvent::RELEASED &&
                         event.getX() >= 0 && event.getX() < getWidth();
        touching_ = false;
        if (tap) {
            const int16_t item = getItemAt(event.getY());
            // Runs before the settling step, so if the callback starts an animation with
            // animateToItem, that one is left to run.
            if (item >= 0 && itemSelected_ && itemSelected_->isValid()) itemSelected_->execute(item);
        }
        // A list left between items settles on the nearest one (a fling is already under way).
        if (!fling_.isRunning()) startAnimation(snapOffset(offset_), SETTLE_FRAMES);
        break;
    }
    }
}

void ScrollList::handleDragEvent(const DragEvent& event) {
    if (!touching_) return;
    const int32_t dy = event.getDeltaY();
    if (dy == 0 && event.getDeltaX() == 0) return;
    // Any movement, even a purely horizontal one, means the touch no longer counts as a tap.
    dragged_ = true;
    // The factor is in tenths, and the remainder carries over so that slow drags lose nothing. At
    // 15, two moves of 1 pixel give 15, which moves 1 and keeps 5, then 20, which moves 2.
    const int32_t scaled = dy * int32_t(dragAcceleration_) + dragRemainder_;
    const int32_t move = scaled / 10;
    dragRemainder_ = scaled - move * 10;
    setOffset(offset_ + move);
}

void ScrollList::handleGestureEvent(const GestureEvent& event) {
    if (event.getType() != GestureEvent::SWIPE_VERTICAL || itemCount_ == 0) return;
    dragged_ = true;
    const int32_t v = event.getVelocity();
    // Snapping the target beforehand lets the fling end on a resting place without a second
    // settling move.
    int32_t target = snapOffset(offset_ + Fling::swipeDistance(v, swipeAcceleration_));
    // Limits a swipe to maxSwipeItems_ from the item nearest the top; 0 means no limit. At offset
    // -64 with step 32 and a limit of 2, startItem is 2 and the target stays between -128 and 0.
    if (maxSwipeItems_ > 0) {
        const int32_t step = getItemStep();
        const int32_t startItem = divFloor(-offset_ + step / 2, step);
        const int32_t lo = -(startItem + maxSwipeItems_) * step, hi = -(startItem - maxSwipeItems_) * step;
        target = clampOffset(std::clamp(target, lo, hi));
    }
    startAnimation(target, Fling::framesFor(target - offset_));
}

void ScrollList::describe(WidgetInfo& info) const {
    info.addExtra("item_count", long(itemCount_));
    info.addExtra("first_visible_item", long(getFirstVisibleItem()));
    info.addExtra("offset", long(offset_));
    info.addExtra("item_size", long(itemSize_));
    info.addExtra("animating", fling_.isRunning());
}

}  // namespace kit
