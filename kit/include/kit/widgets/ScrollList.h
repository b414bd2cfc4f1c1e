#pragma once
// A vertical, non-circular list of items shown with a fixed pool of reusable
// drawables (a DrawableListItems). Item k lies at
//   paddingBefore + k * (itemSize + itemMargin) + offset
// inside the list, where the offset (<= 0) is how far the list is scrolled.
// Item k is always shown by drawable k % poolSize, so scrolling by one item
// binds one drawable anew; each binding runs the item-update callback
// (the pool, the drawable index, the item index). The pool needs at least
// ceil(height / (itemSize + itemMargin)) + 1 drawables to fill the list.
//
// Touch: a press and release without a drag selects the item under the finger
// (item-selected callback with the item index); a drag scrolls the list by the
// finger's movement times the drag acceleration; a swipe flings it with a
// cubic ease-out animation (on the frame tick) that ends on an item boundary,
// at most `maxSwipeItems` items away, and never past either end. A touch
// while the list moves stops it without selecting. The list takes every touch
// inside it (its drawables get none).
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/DrawableList.h"
#include "kit/widgets/Fling.h"

namespace kit {

class ScrollList : public Container {
public:
    using EasingFunction = Fling::EasingFunction;

    using UpdateItemCallback = GenericCallback<DrawableListItemsInterface*, int16_t, int16_t>;

    ScrollList();
    ~ScrollList() override;

    // The pool: its drawables become the list's children. `updateItem` is
    // called with (pool, drawable index, item index) at each binding.
    void setDrawables(DrawableListItemsInterface& items, UpdateItemCallback& updateItem);
    void setItemSelectedCallback(GenericCallback<int16_t>& callback) { itemSelected_ = &callback; }

    // The item count; the list keeps its offset where it still fits, rebinds
    // the visible drawables and hides the unused ones. 0 items shows nothing.
    void setNumberOfItems(int16_t n);
    int16_t getNumberOfItems() const { return itemCount_; }

    // Geometry (pixels). The margin is the gap after each item.
    void setItemSize(int16_t size);
    void setItemMargin(int16_t margin);
    void setPadding(int16_t before, int16_t after);
    int16_t getItemSize() const { return itemSize_; }
    int16_t getItemMargin() const { return itemMargin_; }
    int16_t getItemStep() const { return int16_t(itemSize_ + itemMargin_); }

    // Accelerations in tenths: 10 moves the list as far as the finger (drag),
    // or flings it as far as a plain swipe does.
    void setDragAcceleration(uint16_t tenths) { dragAcceleration_ = tenths; }
    void setSwipeAcceleration(uint16_t tenths) { swipeAcceleration_ = tenths; }
    uint16_t getDragAcceleration() const { return dragAcceleration_; }
    uint16_t getSwipeAcceleration() const { return swipeAcceleration_; }
    // 0: no limit.
    void setMaxSwipeItems(uint16_t items) { maxSwipeItems_ = items; }
    uint16_t getMaxSwipeItems() const { return maxSwipeItems_; }
    void setEasingEquation(EasingFunction easing) { easing_ = easing ? easing : &Fling::cubicEaseOut; }

    // Places the drawables and binds every visible one; the owner calls it
    // once the list is set up (the drawables' own initialisation is the owner's).
    void initialize() override;
    // Runs the item update again for every drawable that shows an item and
    // redraws the list (the owner's data behind the shown items changed).
    void refreshItems();
    // Runs the item update again for `item` when it is shown.
    void refreshItem(int16_t item);

    // Scroll position: 0 shows the first item at the top; more negative is further down.
    int32_t getOffset() const { return offset_; }
    void setOffset(int32_t offset);
    // The offset that shows the last item at the bottom (0 when everything fits).
    int32_t getMinOffset() const;
    // The first item with a visible pixel, or -1 without items.
    int16_t getFirstVisibleItem() const;
    // The item shown at y (relative to the list), or -1.
    int16_t getItemAt(int16_t y) const;
    // The item a drawable shows, or -1 when it is unused.
    int16_t getItemOfDrawable(int16_t drawableIndex) const;
    // Scrolls to show `item` at the top (or as close as the ends allow),
    // animated over `frames` ticks (0: at once).
    void animateToItem(int16_t item, int16_t frames = 12);
    bool isAnimating() const { return fling_.isRunning(); }

    void setWidth(int16_t w) override;
    void setHeight(int16_t h) override;

    const char* kind() const override { return "ScrollList"; }
    void describe(WidgetInfo& info) const override;
    Drawable* findTouchTarget(int16_t x, int16_t y) override;
    bool acceptsDrag() const override { return true; }
    void handleClickEvent(const ClickEvent& event) override;
    void handleDragEvent(const DragEvent& event) override;
    void handleGestureEvent(const GestureEvent& event) override;
    void handleTickEvent() override;

    static constexpr int16_t MAX_DRAWABLES = 64;

private:
    int32_t clampOffset(int32_t offset) const;
    // The nearest resting offset (an item boundary, or the end) to `offset`.
    int32_t snapOffset(int32_t offset) const;
    void startAnimation(int32_t target, int16_t frames);
    // Places the drawables for the current offset; rebinds those whose item
    // changed (all of them when `rebindAll`).
    void layout(bool rebindAll);
    void bind(int16_t drawable, int16_t item);

    DrawableListItemsInterface* items_ = nullptr;
    UpdateItemCallback* updateItem_ = nullptr;
    GenericCallback<int16_t>* itemSelected_ = nullptr;
    int16_t bound_[MAX_DRAWABLES];
    int16_t drawableCount_ = 0;

    int16_t itemCount_ = 0;
    int16_t itemSize_ = 1;
    int16_t itemMargin_ = 0;
    int16_t paddingBefore_ = 0;
    int16_t paddingAfter_ = 0;
    uint16_t dragAcceleration_ = 10;
    uint16_t swipeAcceleration_ = 10;
    uint16_t maxSwipeItems_ = 0;
    EasingFunction easing_ = &Fling::cubicEaseOut;

    int32_t offset_ = 0;
    int32_t dragRemainder_ = 0;  // tenths of a pixel left over by the drag acceleration

    // The touch in progress.
    bool touching_ = false;
    bool dragged_ = false;
    bool stoppedAnimation_ = false;

    Fling fling_;
};

}  // namespace kit
