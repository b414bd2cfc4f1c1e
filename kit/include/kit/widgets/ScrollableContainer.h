#pragma once
// A container whose children (the content, placed by the owner relative to
// the top of the content) are taller than the container itself and scroll
// vertically: a drag moves them with the finger, a swipe flings them with a
// cubic ease-out animation on the frame tick; the content never moves past
// its top or bottom. While the content is taller than the container a scroll
// indicator at the right edge shows which part is seen (colour and alpha set
// by the owner). Touches go to the content's touchable children first; a drag
// that starts on one of them is taken over by the container (the child gets
// a cancel).
#include <cstdint>

#include "kit/Color.h"
#include "kit/Container.h"
#include "kit/widgets/Fling.h"

namespace kit {

class ScrollableContainer : public Container {
public:
    static constexpr int16_t INDICATOR_WIDTH = 4;
    static constexpr int16_t INDICATOR_MARGIN = 2;
    static constexpr int16_t INDICATOR_MIN_LENGTH = 12;

    ScrollableContainer();

    void setScrollbarsColor(Color color) { indicatorColor_ = color; }
    Color getScrollbarsColor() const { return indicatorColor_; }
    void setScrollbarsAlpha(uint8_t alpha) { indicatorAlpha_ = alpha; }
    uint8_t getScrollbarsAlpha() const { return indicatorAlpha_; }
    void setScrollbarsVisible(bool visible) { indicatorVisible_ = visible; }

    // How far the content is scrolled up (0 = its top shows; >= 0).
    int32_t getScrollPosition() const { return -scrollY_; }
    // The height of the content (the lowest child bottom, measured from the content's top).
    int32_t getContentHeight() const;
    // The largest scroll position (0 when the content fits).
    int32_t getMaxScrollPosition() const;
    // Scrolls to `position` (clamped) at once.
    void scrollTo(int32_t position);
    // Moves the content by `dy` pixels (positive: content moves down), clamped.
    void scrollBy(int32_t dy);
    bool isAnimating() const { return fling_.isRunning(); }

    // The indicator's rectangle (relative), empty when it is not shown.
    Rect getIndicatorRect() const;

    const char* kind() const override { return "ScrollableContainer"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;
    bool acceptsDrag() const override { return true; }
    void handleClickEvent(const ClickEvent& event) override;
    void handleDragEvent(const DragEvent& event) override;
    void handleGestureEvent(const GestureEvent& event) override;
    void handleTickEvent() override;

private:
    void moveContent(int32_t newScrollY);

    int32_t scrollY_ = 0;  // the content's vertical shift (<= 0)
    Color indicatorColor_ = Color{0, 0, 0};
    uint8_t indicatorAlpha_ = 255;
    bool indicatorVisible_ = true;

    Fling fling_;
};

}  // namespace kit
