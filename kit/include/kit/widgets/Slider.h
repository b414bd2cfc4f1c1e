#pragma once
// A horizontal or vertical slider: a background (track) bitmap, a filled-track
// bitmap shown from the start of the track up to the knob, and a knob
// (indicator) bitmap that travels between two positions. Values map linearly
// onto the knob's travel; a vertical slider has its maximum at the top.
//
// setValue() clamps to the range, places the knob and reports the value
// through the new-value callback exactly as set; only touches map positions
// to values. A press reports the start of a drag (start callback) and the
// value under the finger; dragging reports each new value; the release (or a
// cancel) reports the end of the drag (stop callback).
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Drawable.h"
#include "kit/Types.h"

namespace kit {

class Slider : public Drawable {
public:
    enum Orientation : uint8_t { HORIZONTAL, VERTICAL };

    Slider();

    void setBitmaps(BitmapId background, BitmapId backgroundFilled, BitmapId indicator);
    // Horizontal: the track at (backgroundX, backgroundY), the knob's top at
    // indicatorY and its left edge travelling from indicatorMinX to indicatorMaxX.
    void setupHorizontalSlider(int16_t backgroundX, int16_t backgroundY, int16_t indicatorY, int16_t indicatorMinX,
                               int16_t indicatorMaxX);
    // Vertical: the knob's left edge at indicatorX and its top travelling from
    // indicatorMinY (the maximum value) to indicatorMaxY (the minimum value).
    void setupVerticalSlider(int16_t backgroundX, int16_t backgroundY, int16_t indicatorX, int16_t indicatorMinY,
                             int16_t indicatorMaxY);

    // The range (given in either order); the value is clamped into it without a report.
    void setValueRange(int minValue, int maxValue);
    // The range, then setValue(newValue).
    void setValueRange(int minValue, int maxValue, int newValue);
    void setValue(int value);
    int getValue() const { return value_; }
    int getMinValue() const { return min_; }
    int getMaxValue() const { return max_; }
    Orientation getOrientation() const { return orientation_; }
    // The knob's left edge (horizontal) or top (vertical) for the current value.
    int16_t getIndicatorPosition() const;
    // The value a touch at (x, y) (relative) stands for.
    int valueAt(int16_t x, int16_t y) const;

    void setNewValueCallback(GenericCallback<const Slider&, int>& callback) { newValue_ = &callback; }
    void setStartValueCallback(GenericCallback<const Slider&>& callback) { start_ = &callback; }
    void setStopValueCallback(GenericCallback<const Slider&>& callback) { stop_ = &callback; }

    const char* kind() const override { return "Slider"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;
    bool acceptsDrag() const override { return true; }
    void handleClickEvent(const ClickEvent& event) override;
    void handleDragEvent(const DragEvent& event) override;

private:
    void updateSize();
    void moveFromTouch(int16_t x, int16_t y);
    void report();

    BitmapId background_ = BITMAP_INVALID;
    BitmapId filled_ = BITMAP_INVALID;
    BitmapId indicator_ = BITMAP_INVALID;
    Orientation orientation_ = HORIZONTAL;
    int16_t backgroundX_ = 0, backgroundY_ = 0;
    int16_t indicatorCross_ = 0;  // the knob's fixed coordinate (y horizontal, x vertical)
    int16_t indicatorMin_ = 0, indicatorMax_ = 0;
    int min_ = 0, max_ = 100;
    int value_ = 0;
    bool dragging_ = false;

    GenericCallback<const Slider&, int>* newValue_ = nullptr;
    GenericCallback<const Slider&>* start_ = nullptr;
    GenericCallback<const Slider&>* stop_ = nullptr;
};

}  // namespace kit
