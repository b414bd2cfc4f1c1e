/*
 * Compares the new values with those last shown and, on a difference, stores them, then sets the
 * fill and text and invalidates the gauge.
 */
#include "widgets/BatteryGaugeUpdate.h"

#include "ui/battery_estimate.h"

bool update_battery_gauge(BatteryGaugeShown& shown, const BatteryGaugeParts& parts, int32_t percent, bool charging,
                          int32_t seconds_left)
{
    // 119 seconds count as 1 minute, and all negative estimates become -1, so changes within a
    // minute cause no redraw.
    const int32_t minutes = seconds_left < 0 ? -1 : seconds_left / 60;
    if (shown.shown && minutes == shown.minutes && percent == shown.percent && charging == shown.charging) {
        return false;
    }
    shown.shown = true;
    shown.charging = charging;
    shown.minutes = minutes;
    shown.percent = percent;
    // The bounds are sorted first, so a range given in reverse still clamps correctly.
    const int32_t low = parts.minimum < parts.maximum ? parts.minimum : parts.maximum;
    const int32_t high = parts.minimum < parts.maximum ? parts.maximum : parts.minimum;
    shown.value = percent < low ? low : (percent > high ? high : percent);
    // An empty range shows full when the value reaches it.
    const float fraction = high == low ? (shown.value >= high ? 1.0f : 0.0f)
                                       : static_cast<float>(static_cast<int64_t>(shown.value) - low) /
                                             static_cast<float>(static_cast<int64_t>(high) - low);

    parts.fill.setAlpha(200);
    parts.fill.setColor(battery_level_color(fraction));
    // The fraction lies within 0 to 1 and the length is truncated: 121 pixels at 0.5 gives 60.
    const int16_t length = static_cast<int16_t>(static_cast<float>(parts.full_length) * fraction);
    if (parts.orientation == 1) {
        parts.fill.setHeight(length);
    } else {
        parts.fill.setWidth(length);
    }
    format_battery_text(parts.text, parts.text_size, percent, charging, seconds_left);
    parts.gauge.invalidate();
    return true;
}
