/*
 * Assembles the gauge from its child widgets and hands each update to the shared rule, together
 * with references to the fill, the text buffer and the remembered state.
 */
#include "widgets/BatteryGauge.h"

BatteryGauge::BatteryGauge()
{
    fill_.setAlpha(255);
    fill_.setName("fill");
    backImage_.setName("backImage");
    frontImage_.setName("frontImage");
    valueText_.setName("valueText");
    valueText_.setWildcard(text_);
    add(backImage_);
    add(fill_);
    add(frontImage_);
    add(valueText_);
}

void BatteryGauge::update(int32_t percent, bool charging, int32_t seconds_left)
{
    // Gathered anew on each call, yet a changed size, range or orientation shows only once an
    // update passes the rule's change test.
    const BatteryGaugeParts parts{fill_,    *this,    text_,        text_size,
                                  minimum_, maximum_, orientation_, orientation_ == 1 ? fullHeight_ : fullWidth_};
    update_battery_gauge(shown_, parts, percent, charging, seconds_left);
}

void BatteryGauge::setFullSize(int16_t width, int16_t height)
{
    fullWidth_ = width;
    fullHeight_ = height;
}

void BatteryGauge::setRange(int32_t minimum, int32_t maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}
