#pragma once
// The side menu's battery gauge: a coloured fill between a back and a front
// picture, and a text with the charge (while charging) or the time left.
// Its owner sets the pictures, the places of the parts and the fill size at
// full charge, and drives it with update().
#include <cstdint>

#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "widgets/BatteryGaugeUpdate.h"

class BatteryGauge : public kit::Container {
public:
    static constexpr int text_size = 20;

    // Adds backImage, fill, frontImage and valueText, in that order.
    BatteryGauge();

    // Shows `percent` (the fill limited to minimum..maximum, the text as
    // given), `charging` and `seconds_left` (below 0: no estimate). Redraws
    // only when the shown minute, percentage or charging flag changes.
    void update(int32_t percent, bool charging, int32_t seconds_left);

    // The fill's size at full charge; the orientation (0: the fill grows in
    // width, 1: in height) and the range of the percentage.
    void setFullSize(int16_t width, int16_t height);
    void setOrientation(int32_t orientation) { orientation_ = orientation; }
    void setRange(int32_t minimum, int32_t maximum);

    kit::Image& backImage() { return backImage_; }
    kit::Box& fill() { return fill_; }
    kit::Image& frontImage() { return frontImage_; }
    kit::TextAreaWithOneWildcard& valueText() { return valueText_; }
    const kit::Box& fill() const { return fill_; }
    const char16_t* text() const { return text_; }
    const BatteryGaugeShown& shown() const { return shown_; }

    const char* kind() const override { return "BatteryGauge"; }

private:
    BatteryGaugeShown shown_;
    int32_t minimum_ = 0;
    int32_t maximum_ = 100;
    int32_t orientation_ = 0;
    int16_t fullWidth_ = 0;
    int16_t fullHeight_ = 0;
    kit::Box fill_;
    kit::Image backImage_;
    kit::Image frontImage_;
    kit::TextAreaWithOneWildcard valueText_;
    char16_t text_[text_size] = {};
};
