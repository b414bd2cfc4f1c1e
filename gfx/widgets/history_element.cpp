/*
 * Fills one entry of the history list from a stored result. update() turns a list position into a
 * record through the model's index table and passes a copy to show(), which writes the date,
 * label, codes, temperature and humidity and colours the readings by their alarm state. The global
 * settings supply the zone offset, the temperature unit and the size A option, so an entry has to
 * be shown again after one of them changes.
 */
#include "widgets/history_element.h"

#include <algorithm>

#include "codes/AlarmState.h"
#include "codes/CodeStandards.h"
#include "codes/CodeText.h"
#include "codes/TimeText.h"
#include "kit/Unicode.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/ResultLabel.h"
#include "model/SimulatedDevice.h"
#include "ui/reporting_format.h"
#include "ui/temperature_text.h"
#include "texts/TextIds.h"

namespace {

constexpr int32_t no_reading = 0x8000;
constexpr int16_t date_width = 110;
constexpr uint32_t status_valid = 1u << 0;  // of a stored result: valid for display

kit::Color code_colour(code::alarmstate s)
{
    switch (s) {
    case code::no_limit: return kit::Color::rgb(255, 255, 255);
    case code::within: return kit::Color::rgb(115, 255, 115);
    case code::warning: return kit::Color::rgb(255, 255, 115);
    case code::alarm: return kit::Color::rgb(255, 115, 115);
    default: return kit::Color::rgb(128, 128, 128);
    }
}

// The same cases as code_colour(), with 96 in place of 115, which makes the readings' colours
// slightly stronger than those of the codes.
kit::Color reading_colour(code::alarmstate s)
{
    switch (s) {
    case code::no_limit: return kit::Color::rgb(255, 255, 255);
    case code::within: return kit::Color::rgb(96, 255, 96);
    case code::warning: return kit::Color::rgb(255, 255, 96);
    case code::alarm: return kit::Color::rgb(255, 96, 96);
    default: return kit::Color::rgb(128, 128, 128);
    }
}

// A reading in hundredths as the 16-bit value the limits are compared with;
// readings beyond the 16-bit range compare as its ends (-32768 is no reading).
int16_t limit_value(int32_t x100) { return int16_t(std::clamp<int32_t>(x100, -32767, 32767)); }

}  // namespace

history_element::history_element()
{
    codeText.setPosition(3, 15, 230, 27);
    codeText.setSegmentText(TextId::history_code_segment);
    codeText.setName("codeText");
    add(codeText);
}

void history_element::initialize()
{
    Container::initialize();
    codeText.setSegmentText(TextId::history_code_segment);
}

// An index without a record behind it returns early and leaves the entry's former content and
// shownIndex_ as they were.
void history_element::update(int16_t index)
{
    const Model* model = Model::instance();
    if (model == nullptr || index < 0 || index >= model->history_index_count()) {
        return;
    }
    // `index` counts list positions, while `h` is the place in result_history. Both are checked,
    // since the table may hold a value outside the store.
    const int32_t h = model->history_indices()[std::size_t(index)];
    if (h < 0 || std::size_t(h) >= result_history.size()) {
        return;
    }
    const MeasurementResult result = result_history[std::size_t(h)];
    shownIndex_ = h;
    show(result);
}

void history_element::show(const MeasurementResult& result)
{
    const bool valid = (result.status & status_valid) != 0;

    const CalendarTime t = split_time(result.timestamp, settings.utc_offset);
    kit::unicode::snprintf(dateBuffer, date_buffer_size, "%4d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                           t.minute, t.second);
    // Date and time are one line; where the font makes it wider than its
    // 110-px place it reaches into the label's place, whose text stands right.
    dateText.invalidate();
    // The width is measured after the buffer is written and is at least 110 px. Invalidating
    // before and after covers the old area as well as the new one when the text shrinks.
    dateText.setWidth(std::max<int16_t>(date_width, dateText.getTextWidth()));
    dateText.invalidate();

    read_result_label(labelBuffer, label_buffer_size, result.device_name);

    const int32_t format = reporting_format_from_record(result.reporting_format);
    ContaminationCodes codes;
    // The codes are computed afresh from the stored counts, so the present size A setting also
    // applies to old results.
    compute_codes(codes, result.counts, uint32_t(format), (settings.ui_flags & ui_exclude_size_a) != 0);
    std::array<uint8_t, 64> no_limits;
    // Every entry means "no limit", so the codes are not judged against alarm limits here, unlike
    // the two readings below.
    no_limits.fill(no_code_limit);
    // The callback below appends segments, so without this the codes of the result shown before
    // would remain in front.
    codeText.clear();
    code_text(format, no_limits, codes, valid,
              [this](const char* text, code::alarmstate s) { codeText.add(text, code_colour(s)); });
    codeText.invalidate();

    const bool fahrenheit = (settings.display_flags & display_fahrenheit) != 0;
    // For an invalid result format_temperature() is not called at all; the buffer is then emptied
    // below, so that no old reading stays in it.
    const bool has_temperature =
        valid && format_temperature(temperatureBuffer, reading_buffer_size, result.temperature_x100, fahrenheit);
    if (!has_temperature) temperatureBuffer[0] = 0;
    temperatureText.setTypedText(kit::TypedText(fahrenheit ? TextId::history_fahrenheit : TextId::history_celsius));
    // Entry 1 of the limits is for temperature and entry 0 for humidity. The stored value is
    // judged, not the displayed text, so the unit setting does not affect the colour. A missing
    // reading is passed as no_env_limit.
    temperatureText.setColor(reading_colour(
        alarm_state_of(result.env_limits, 1, has_temperature ? limit_value(result.temperature_x100) : no_env_limit)));
    temperatureText.setVisible(has_temperature);

    const bool has_humidity = valid && result.rh_x100 != no_reading;
    if (has_humidity) {
        // The division drops the fraction: 4567 is shown as 45, while the limit below is still
        // compared with 4567.
        kit::unicode::snprintf(humidityBuffer, reading_buffer_size, "%d", int(result.rh_x100 / 100));
    } else {
        humidityBuffer[0] = 0;
    }
    humidityText.setColor(reading_colour(
        alarm_state_of(result.env_limits, 0, has_humidity ? limit_value(result.rh_x100) : no_env_limit)));
    // Follows the write to the buffer, because the new size depends on the text.
    humidityText.resizeToCurrentText();
    humidityText.setVisible(has_humidity);

    invalidate();
}

// Gives all texts the same alpha; the codes are drawn as segments and have their own setter.
void history_element::setTextAlpha(uint8_t alpha)
{
    dateText.setAlpha(alpha);
    labelText.setAlpha(alpha);
    humidityText.setAlpha(alpha);
    temperatureText.setAlpha(alpha);
    codeText.setSegmentAlpha(alpha);
    invalidate();
}
