#include "kit/widgets/ScrollableContainer.h"

#include <algorithm>
#include <cstdlib>

#include "kit/Application.h"
#include "kit/Blend.h"

namespace kit {

namespace {
// A swipe of v pixels per frame travels v * (FLING_BASE + |v|) pixels.
constexpr int32_t FLING_BASE = 8;
constexpr int16_t FLING_MIN_FRAMES = 10;
constexpr int16_t FLING_MAX_FRAMES = 40;
constexpr int32_t FLING_PIXELS_PER_FRAME = 16;

float cubicEaseOut(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}
} // namespace

ScrollableContainer::ScrollableContainer() { setTouchable(true); }

int32_t ScrollableContainer::getContentHeight() const {
    int32_t bottom = 0;
    for (const Drawable* c = getFirstChild(); c; c = c->getNextSibling()) {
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
    stopAnimation();
    moveContent(-position);
}

void ScrollableContainer::scrollBy(int32_t dy) { moveContent(scrollY_ + dy); }

Rect ScrollableContainer::getIndicatorRect() const {
    const int32_t content = getContentHeight(), h = getHeight();
    if (!indicatorVisible_ || content <= h || h <= 0) return Rect();
    const int32_t length = std::max<int32_t>(INDICATOR_MIN_LENGTH, h * h / content);
    const int32_t travel = std::max<int32_t>(0, h - length);
    const int32_t y = int32_t(int64_t(-scrollY_) * travel / (content - h));
    return Rect(getWidth() - INDICATOR_WIDTH - INDICATOR_MARGIN, y, INDICATOR_WIDTH, std::min<int32_t>(length, h));
}

void ScrollableContainer::draw(const Graphics& g, const Rect& area) const {
    drawChildren(g, area);
    const Rect bar = getIndicatorRect();
    if (!bar.isEmpty()) g.fillRect(bar & area, indicatorColor_, mulAlpha(indicatorAlpha_, getAlpha()));
}

void ScrollableContainer::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    if (Application* app = Application::getInstance()) app->unregisterTimerWidget(*this);
}

void ScrollableContainer::handleClickEvent(const ClickEvent& event) {
    if (event.getType() == ClickEvent::PRESSED) stopAnimation();
}

void ScrollableContainer::handleDragEvent(const DragEvent& event) {
    stopAnimation();
    scrollBy(event.getDeltaY());
}

void ScrollableContainer::handleGestureEvent(const GestureEvent& event) {
    if (event.getType() != GestureEvent::SWIPE_VERTICAL) return;
    const int32_t v = event.getVelocity();
    const int32_t target = std::clamp<int32_t>(scrollY_ + v * (FLING_BASE + std::abs(v)), -getMaxScrollPosition(), 0);
    if (target == scrollY_) return;
    animStart_ = scrollY_;
    animTarget_ = target;
    animFrame_ = 0;
    animFrames_ = int16_t(std::clamp<int32_t>(FLING_MIN_FRAMES + std::abs(target - scrollY_) / FLING_PIXELS_PER_FRAME,
                                              FLING_MIN_FRAMES, FLING_MAX_FRAMES));
    animating_ = true;
    // Without a place in the application's timer list the content jumps to the target.
    Application* app = Application::getInstance();
    if (app && !app->registerTimerWidget(*this)) {
        animating_ = false;
        moveContent(target);
    }
}

void ScrollableContainer::handleTickEvent() {
    if (!animating_) return;
    ++animFrame_;
    if (animFrame_ >= animFrames_) {
        const int32_t target = animTarget_;
        stopAnimation();
        moveContent(target);
        return;
    }
    const float pos = float(animStart_) + float(animTarget_ - animStart_) * cubicEaseOut(float(animFrame_) / animFrames_);
    moveContent(int32_t(pos < 0 ? pos - 0.5f : pos + 0.5f));
}

void ScrollableContainer::describe(WidgetInfo& info) const {
    info.addExtra("scroll_position", long(getScrollPosition()));
    info.addExtra("content_height", long(getContentHeight()));
    info.addExtraColor("indicator_color", indicatorColor_);
}

} // namespace kit
