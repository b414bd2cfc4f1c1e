/*
 * Maps an integer value to a knob position along a track and back. Drawing goes from value to
 * position through getIndicatorPosition, touch goes from position to value through valueAt, and a
 * vertical slider counts from the bottom in both. The setters sort their limits, which the clamps
 * and divisions rely on. A press opens a drag that feeds moveFromTouch until a release or cancel
 * closes it. Bitmaps and layout may be set in either order, since each setter recomputes the
 * widget's size.
 */
#include "kit/widgets/Slider.h"

#include <algorithm>

#include "kit/BitmapDatabase.h"

namespace kit {

namespace {
struct Size {
    int16_t w = 0, h = 0;
};
// A bitmap the database does not have counts as 0 by 0, so layout and touch still work without
// one.
Size bitmapSize(BitmapId id) {
    const BitmapData* b = BitmapDatabase::bitmap(id);
    return b ? Size{int16_t(b->width), int16_t(b->height)} : Size{};
}
// round(a / b) for a >= 0, b > 0.
int64_t roundDiv(int64_t a, int64_t b) { return (2 * a + b) / (2 * b); }
}  // namespace

Slider::Slider() { setTouchable(true); }

void Slider::setBitmaps(BitmapId background, BitmapId backgroundFilled, BitmapId indicator) {
    background_ = background;
    filled_ = backgroundFilled;
    indicator_ = indicator;
    updateSize();
}

void Slider::setupHorizontalSlider(int16_t backgroundX, int16_t backgroundY, int16_t indicatorY, int16_t indicatorMinX,
                                   int16_t indicatorMaxX) {
    orientation_ = HORIZONTAL;
    backgroundX_ = backgroundX;
    backgroundY_ = backgroundY;
    indicatorCross_ = indicatorY;
    // Sorted, because std::clamp in valueAt needs its low bound first; swapped arguments therefore
    // do not reverse the slider.
    indicatorMin_ = std::min(indicatorMinX, indicatorMaxX);
    indicatorMax_ = std::max(indicatorMinX, indicatorMaxX);
    updateSize();
}

void Slider::setupVerticalSlider(int16_t backgroundX, int16_t backgroundY, int16_t indicatorX, int16_t indicatorMinY,
                                 int16_t indicatorMaxY) {
    orientation_ = VERTICAL;
    backgroundX_ = backgroundX;
    backgroundY_ = backgroundY;
    indicatorCross_ = indicatorX;
    indicatorMin_ = std::min(indicatorMinY, indicatorMaxY);
    indicatorMax_ = std::max(indicatorMinY, indicatorMaxY);
    updateSize();
}

void Slider::updateSize() {
    // The slider is as large as its track and the knob's whole travel together.
    const Size bg = bitmapSize(background_), knob = bitmapSize(indicator_);
    // Right and bottom edges are measured from the widget's own origin, so a track at X 10 with
    // width 100 needs a width of at least 110.
    int right = backgroundX_ + bg.w, bottom = backgroundY_ + bg.h;
    if (orientation_ == HORIZONTAL) {
        right = std::max(right, indicatorMax_ + knob.w);
        bottom = std::max(bottom, indicatorCross_ + knob.h);
    } else {
        right = std::max(right, indicatorCross_ + knob.w);
        bottom = std::max(bottom, indicatorMax_ + knob.h);
    }
    setWidth(int16_t(std::max(right, 0)));
    setHeight(int16_t(std::max(bottom, 0)));
}

void Slider::setValueRange(int minValue, int maxValue) {
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    // Pulls the old value into the new range without calling report() or invalidate().
    value_ = std::clamp(value_, min_, max_);
}

void Slider::setValueRange(int minValue, int maxValue, int newValue) {
    // The range must change first, or newValue would be clamped to the old limits.
    setValueRange(minValue, maxValue);
    setValue(newValue);
}

// Reports even when the value stays the same, unlike moveFromTouch. A callback that calls setValue
// on this slider would therefore call itself again.
void Slider::setValue(int value) {
    value_ = std::clamp(value, min_, max_);
    invalidate();
    report();
}

void Slider::report() {
    if (newValue_ && newValue_->isValid()) newValue_->execute(*this, value_);
}

int16_t Slider::getIndicatorPosition() const {
    const int travel = indicatorMax_ - indicatorMin_;
    const int64_t range = int64_t(max_) - min_;
    // For range 0 to 100, value 33 and travel 150, 49.5 rounds to 50 steps. The 64-bit product
    // cannot overflow, and an empty range gives 0 instead of a division by zero.
    const int steps = range == 0 ? 0 : int(roundDiv((int64_t(value_) - min_) * travel, range));
    // Y grows downwards, so a vertical slider subtracts the steps to put its minimum at the
    // bottom.
    return int16_t(orientation_ == HORIZONTAL ? indicatorMin_ + steps : indicatorMax_ - steps);
}

int Slider::valueAt(int16_t x, int16_t y) const {
    const Size knob = bitmapSize(indicator_);
    const int travel = indicatorMax_ - indicatorMin_;
    // Without travel there is no position to read, and the division below would be by zero.
    if (travel <= 0) return min_;
    // The finger holds the knob by its middle.
    int pos = orientation_ == HORIZONTAL ? x - knob.w / 2 : y - knob.h / 2;
    // A finger beyond either end of the track gives the end value.
    pos = std::clamp<int>(pos, indicatorMin_, indicatorMax_);
    const int along = orientation_ == HORIZONTAL ? pos - indicatorMin_ : indicatorMax_ - pos;
    // The inverse of getIndicatorPosition: 50 steps of 150 over 0 to 100 give 33.3, rounded to 33.
    // With more values than pixels, some values cannot be reached by touch.
    return min_ + int(roundDiv(int64_t(along) * (int64_t(max_) - min_), travel));
}

void Slider::moveFromTouch(int16_t x, int16_t y) {
    const int v = valueAt(x, y);
    // Many touch points map to the same value, so small movements neither redraw nor report.
    if (v == value_) return;
    value_ = v;
    invalidate();
    report();
}

void Slider::handleClickEvent(const ClickEvent& event) {
    switch (event.getType()) {
    case ClickEvent::PRESSED:
        dragging_ = true;
        // Runs before the touch moves the knob, so the callback still sees the old value.
        if (start_ && start_->isValid()) start_->execute(*this);
        moveFromTouch(event.getX(), event.getY());
        break;
    case ClickEvent::RELEASED:
    case ClickEvent::CANCEL:
        // Keeps stop paired with start: a release or cancel without a press is ignored.
        if (!dragging_) break;
        dragging_ = false;
        if (stop_ && stop_->isValid()) stop_->execute(*this);
        break;
    }
}

void Slider::handleDragEvent(const DragEvent& event) {
    if (dragging_) moveFromTouch(event.getNewX(), event.getNewY());
}

void Slider::draw(const Graphics& g, const Rect& area) const {
    const Graphics clipped = g.child(0, 0, area);
    const BitmapData* bg = BitmapDatabase::bitmap(background_);
    if (bg) clipped.drawBitmap(*bg, backgroundX_, backgroundY_, getAlpha());
    const Size knob = bitmapSize(indicator_);
    const int16_t pos = getIndicatorPosition();
    if (const BitmapData* filled = BitmapDatabase::bitmap(filled_)) {
        // The filled track shows from the track's start (left, or bottom when vertical) to the knob's middle.
        Rect part;
        if (orientation_ == HORIZONTAL) {
            // With pos 40 and a knob 20 wide the edge is 50; a track starting at X 10 then shows
            // 40 filled pixels.
            const int edge = pos + knob.w / 2;
            part = Rect(backgroundX_, backgroundY_, edge - backgroundX_, filled->height);
        } else {
            const int edge = pos + knob.h / 2;
            // Runs from the knob's middle down to the track's bottom, so the height shrinks as
            // edge grows.
            part = Rect(backgroundX_, edge, filled->width, backgroundY_ + filled->height - edge);
        }
        // The whole bitmap is drawn at the track's origin and cut by the clip, so its pattern
        // stays in line with the background while the knob moves.
        if (!part.isEmpty()) g.child(0, 0, part & area).drawBitmap(*filled, backgroundX_, backgroundY_, getAlpha());
    }
    if (const BitmapData* ind = BitmapDatabase::bitmap(indicator_)) {
        if (orientation_ == HORIZONTAL) clipped.drawBitmap(*ind, pos, indicatorCross_, getAlpha());
        else clipped.drawBitmap(*ind, indicatorCross_, pos, getAlpha());
    }
}

void Slider::describe(WidgetInfo& info) const {
    info.addBitmap(background_);
    info.addBitmap(filled_);
    info.addBitmap(indicator_);
    info.addExtra("value", long(value_));
    info.addExtra("min", long(min_));
    info.addExtra("max", long(max_));
    info.addExtra("orientation", orientation_ == HORIZONTAL ? "horizontal" : "vertical");
}

}  // namespace kit
