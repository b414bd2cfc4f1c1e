/*
 * Turns one result into row colours and reading texts. Each reading needs a result valid for
 * display and a formatter that wrote a number; only then is its value compared with the limits
 * stored in the result. Otherwise the text is emptied and the colour is that of code::no_value.
 */
#include "ui/result_display.h"

#include <algorithm>

#include "codes/AlarmState.h"
#include "ui/alarm_colour.h"
#include "ui/humidity_text.h"
#include "ui/temperature_text.h"

namespace {

constexpr uint32_t result_valid = 1u << 0;  // status bit of a result: valid for display

// A reading in hundredths as the 16-bit value its limits compare with.
int16_t limit_value(int32_t x100) { return int16_t(std::clamp<int32_t>(x100, -32767, 32767)); }

}  // namespace

bool result_shown(const MeasurementResult& r) { return (r.status & result_valid) != 0; }

std::array<kit::Color, 8> detail_colours(int32_t format, std::span<const uint8_t, 64> limits,
                                         const ContaminationCodes& codes)
{
    std::array<kit::Color, 8> colours{};
    for (int i = 0; i < 8; ++i) colours[std::size_t(i)] = code_state_colour(code_alarm_state(format, limits, codes, i));
    return colours;
}

kit::Color humidity_reading(const MeasurementResult& r, char16_t* text, std::size_t size)
{
    const bool shown = result_shown(r) && format_humidity(text, size, r.rh_x100);
    // An invalid result skips the formatter, so old text would remain without this. `size` must be
    // at least 1.
    if (!shown) text[0] = 0;
    return reading_state_colour(shown ? alarm_state_of(r.env_limits, 0, limit_value(r.rh_x100)) : code::no_value);
}

kit::Color temperature_reading(const MeasurementResult& r, bool fahrenheit, char16_t* text, std::size_t size)
{
    const bool shown = result_shown(r) && format_temperature(text, size, r.temperature_x100, fahrenheit);
    if (!shown) text[0] = 0;
    // Compares the stored hundredths, so `fahrenheit` changes the text but not the colour.
    return reading_state_colour(shown ? alarm_state_of(r.env_limits, 1, limit_value(r.temperature_x100))
                                      : code::no_value);
}
