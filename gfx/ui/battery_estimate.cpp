/*
 * Turns charge and load current into a run time, and battery state into a short gauge text and a
 * fill colour. The functions share no state. A negative number of seconds carries "no estimate"
 * from the calculation to the text, which then shows a value only while charging.
 */
#include "ui/battery_estimate.h"

#include <cmath>
#include <limits>

#include "codes/Utf16Writer.h"

int32_t battery_seconds_left(float charge_mah, float discharge_current_a)
{
    // NaN fails every comparison, so it lands here too.
    if (!(discharge_current_a > 0.0f) || !(charge_mah >= 0.0f)) return no_battery_estimate;
    // mAh / A / 1000 is hours: 2000 mAh at 0.5 A gives 4 h, so 14400 s.
    const double seconds = static_cast<double>(charge_mah) / static_cast<double>(discharge_current_a) / 1000.0 * 3600.0;
    if (!std::isfinite(seconds)) return no_battery_estimate;
    // Must come before the cast, since converting a double beyond int32_t is undefined.
    if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

void format_battery_text(char16_t* text, std::size_t size, int32_t percent, bool charging, int32_t seconds_left)
{
    Utf16Writer out(text, size);
    if (charging) {
        out.put(u'~').number(percent).put(u'%');
        return;
    }
    if (seconds_left < 0) return;
    const int32_t hours = seconds_left / 3600;
    const int32_t minutes = seconds_left / 60 - 60 * hours;
    if (hours >= 5) {
        out.number(hours).put(u'h');
    } else if (hours >= 1) {
        // The minutes with two digits, as a clock shows them: "1h00", not "1h0".
        const int32_t tens = minutes / 10;
        // 17500 s is 4 h 51 min: tens is 5, giving "4h50".
        out.number(hours).put(u'h').put(static_cast<char16_t>(u'0' + tens)).put(u'0');
    } else {
        out.number(minutes < 20 ? minutes : minutes / 5 * 5).put(u'm');
    }
}

kit::Color battery_level_color(float fraction)
{
    // The negated test also sends NaN to 0, keeping the casts below in range.
    if (!(fraction > 0.0f)) fraction = 0.0f;
    if (fraction > 1.0f) fraction = 1.0f;
    // At 0.75 red is 0.5 and green 1, giving (100, 200, 0).
    const float red = fraction < 0.5f ? 1.0f : 1.0f - 2.0f * (fraction - 0.5f);
    const float green = fraction > 0.5f ? 1.0f : 2.0f * fraction;
    return kit::Color::rgb(static_cast<uint8_t>(200.0f * red), static_cast<uint8_t>(200.0f * green), 0);
}

int32_t clamp_percent(int32_t percent) { return percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
