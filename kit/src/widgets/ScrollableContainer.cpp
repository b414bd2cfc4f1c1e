/*
 * Scrolls by moving the children themselves: scrollY_ is zero or negative and is already part of
 * each child's Y, so moveContent changes both together. Drags, swipes and scrollTo all end there,
 * and it clamps to the content's extent. A swipe fixes its target up front and leaves the steps to
 * fling_, whose positions handleTickEvent feeds back. A press, a drag or scrollTo stops a running
 * fling, so the two never pull against each other.
 */
#include "kit/widgets/ScrollableContainer.h"

#include <algorithm>

#include "kit/Blend.h"

namespace kit {

ScrollableContainer::ScrollableContainer() : fling_(*this) { setTouchable(true); }

int32_t ScrollableContainer::getContentHeight() const {
    int32_t bottom = 0;
    for (const Drawable* c = getFirstChild(); c; c = c->getNextSibling()) {
        // Subtracting scrollY_ takes the scroll back out: at scrollY_ -30, a child at Y 70 with
        // height 50 ends at 150, as it would unscrolled.
        bottom = std::max<int32_t>(bottom, int32_t(c->getY()) + c->getHeight() - scrollY_);
    }
    return bottom;
}

int32_t ScrollableContainer::getMaxScrollPosition() const {
    return std::max<int32_t>(0, getContentHeight() - getHeight());
}

void ScrollableContainer::moveContent(int32_t newScrollY) {
    newScrollY = std::clamp<int32_t>(newScrollY, -getMaxScrollPosition(), 0);
    const int32_t dy = newScrollY - scrollY_;
    if (dy == 0) return;
    for (Drawable* c = getFirstChild(); c; c = c->getNextSibling()) c->setY(int16_t(c->getY() + dy));
    scrollY_ = newScrollY;
    invalidate();
}

void ScrollableContainer::scrollTo(int32_t position) {
    fling_.stop();
    moveContent(-position);
}

void ScrollableContainer::scrollBy(int32_t dy) { moveContent(scrollY_ + dy); }

Rect ScrollableContainer::getIndicatorRect() const {
    const int32_t content = getContentHeight(), h = getHeight();
    if (!indicatorVisible_ || content <= h || h <= 0) return Rect();
    // With h 100 and content 400 the bar is 25 long, unless the minimum length is greater, and
    // travels 75; at scrollY_ -150 it sits at 150 * 75 / 300 = 37.
    const int32_t length = std::max<int32_t>(INDICATOR_MIN_LENGTH, h * h / content);
    const int32_t travel = std::max<int32_t>(0, h - length);
    // The early return above keeps this divisor positive.
    const int32_t y = int32_t(int64_t(-scrollY_) * travel / (content - h));
    return Rect(getWidth() - INDICATOR_WIDTH - INDICATOR_MARGIN, y, INDICATOR_WIDTH, std::min<int32_t>(length, h));
}

void ScrollableContainer::draw(const Graphics& g, const Rect& area) const {
    drawChildren(g, area);
    const Rect bar = getIndicatorRect();
    if (!bar.isEmpty()) g.fillRect(bar & area, indicatorColor_, mulAlpha(indicatorAlpha_, getAlpha()));
}

void ScrollableContainer::handleClickEvent(const ClickEvent& event) {
    if (event.getType() == ClickEvent::PRESSED) fling_.stop();
}

void ScrollableContainer::handleDragEvent(const DragEvent& event) {
    fling_.stop();
    scrollBy(event.getDeltaY());
}

void ScrollableContainer::handleGestureEvent(const GestureEvent& event) {
    if (event.getType() != GestureEvent::SWIPE_VERTICAL) return;
    const int32_t v = event.getVelocity();
    const int32_t target = std::clamp<int32_t>(scrollY_ + Fling::swipeDistance(v), -getMaxScrollPosition(), 0);
    if (target == scrollY_) return;
    // If no fling starts, the content jumps straight to the target.
    if (!fling_.start(scrollY_, target, Fling::framesFor(target - scrollY_))) moveContent(target);
}

void ScrollableContainer::handleTickEvent() {
    if (fling_.isRunning()) moveContent(fling_.tick());
}

void ScrollableContainer::describe(WidgetInfo& info) const {
    info.addExtra("scroll_position", long(getScrollPosition()));
    info.addExtra("content_height", long(getContentHeight()));
    info.addExtraColor("indicator_color", indicatorColor_);
}

}  // namespace kit
