/*
 * Lets the user edit a device clock and its UTC offset as seven separate cells. load() keeps
 * pointers to both values and splits the clock into local date and time fields. A cell click opens
 * the keyboard, and entry_confirmed() routes the typed text by the pending field: a date or time
 * part is written back to the clock by apply(), a zone changes only the offset and reloads the
 * fields.
 */
#include "widgets/datetime_setter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "codes/TimeText.h"
#include "codes/Utf16Writer.h"
#include "ui/typed_number.h"
#include "widgets/datetime_setter_zone.h"
#include "widgets/CustomKeyboard.h"
#include "texts/TextIds.h"

namespace {

// The keyboard prompts of the cells, in field order.
constexpr kit::TypedTextId prompts[datetime_setterBase::field_count] = {
    TextId::year_entry_title,    TextId::month_entry_title,   TextId::day_entry_title, TextId::hours_entry_title,
    TextId::minutes_entry_title, TextId::seconds_entry_title, TextId::zone_entry_title};

struct FieldRange {
    int32_t min, max;
};
// Indexed by field from year to second, so the order must match the Field values; the zone has its
// own limits.
constexpr FieldRange ranges[6] = {
    {datetime_setter::min_year, datetime_setter::max_year}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}};

constexpr int32_t days_before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// 2000 is a leap year through the 400 rule, while 2100 is not.
bool leap_year(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// "%0*d" of a non-negative value into a 16-bit text.
void write_padded(char16_t* text, int size, int32_t value, int digits)
{
    char digits8[16];
    std::snprintf(digits8, sizeof digits8, "%0*d", digits, static_cast<int>(value));
    Utf16Writer(text, static_cast<std::size_t>(size)).text(digits8);
}

}  // namespace

datetime_setter::datetime_setter(CustomKeyboard* keyboard) : keyboard_(keyboard) {}

void datetime_setter::load(int32_t* clock, int32_t* offset)
{
    clock_ = clock;
    offset_ = offset;
    // Without both values the shown texts stay as they were, and cell clicks are ignored.
    if (clock_ == nullptr || offset_ == nullptr) return;
    format_utc_offset(texts[zone], text_size, *offset_);
    cells[zone].text.invalidate();
    const CalendarTime t = split_time(*clock_, *offset_);
    fields_[year] = t.year;
    fields_[month] = t.month;
    fields_[day] = t.day;
    fields_[hour] = t.hour;
    fields_[minute] = t.minute;
    fields_[second] = t.second;
    show_fields();
}

void datetime_setter::show_fields()
{
    for (int f = year; f <= second; ++f) {
        write_padded(texts[f], text_size, fields_[f], f == year ? 4 : 2);
        cells[f].text.invalidate();
    }
}

void datetime_setter::show()
{
    setVisible(true);
    invalidate();
}

void datetime_setter::hide()
{
    invalidate();
    setVisible(false);
}

void datetime_setter::cellClicked(Field field)
{
    if (keyboard_ == nullptr || clock_ == nullptr || offset_ == nullptr) return;
    char initial8[32];
    if (field == zone) {
        // %g drops trailing zeros: an offset of 19800 s is offered as 5.5 and 7200 s as 2.
        std::snprintf(initial8, sizeof initial8, "%g", static_cast<double>(static_cast<float>(*offset_) / 3600.0f));
    } else {
        std::snprintf(initial8, sizeof initial8, "%d", static_cast<int>(fields_[field]));
    }
    char16_t initial[32];
    Utf16Writer(initial, 32).text(initial8);
    pending_ = field;
    entry_open_ = true;
    keyboard_->set_title(prompts[field]);
    keyboard_->show_for_input(keyboardAction_, initial);
}

void datetime_setter::entry_confirmed()
{
    if (!entry_open_) return;
    // Cleared before the entry is handled, so a second confirmation of the same entry does
    // nothing.
    entry_open_ = false;
    if (pending_ == zone) {
        zone_entered();
    } else {
        field_entered(pending_);
    }
}

void datetime_setter::field_entered(Field field)
{
    if (keyboard_ == nullptr) return;
    const uint32_t typed = typed_unsigned(keyboard_->buffer());
    keyboard_->hide();
    if (field < year || field > second) return;
    // Capped before the cast: 3000000000 would otherwise turn negative and be clamped to the
    // field's minimum instead of its maximum.
    fields_[field] = static_cast<int32_t>(std::min<uint32_t>(typed, 0x7FFFFFFFu));
    apply();
}

void datetime_setter::zone_entered()
{
    if (keyboard_ == nullptr) return;
    const float hours = zone_hours(keyboard_->buffer());
    keyboard_->hide();
    if (clock_ == nullptr || offset_ == nullptr) return;
    const float limited = std::clamp(hours, min_zone_hours, max_zone_hours);
    *offset_ = static_cast<int32_t>(std::trunc(limited * 3600.0f));
    // The clock itself is unchanged; the same instant is split again with the new offset, so the
    // shown date and hour may move.
    load(clock_, offset_);
}

void datetime_setter::apply()
{
    // Must come first: the month indexes days_before_month below, and only 1..12 stays inside the
    // table.
    for (int f = year; f <= second; ++f) fields_[f] = std::clamp(fields_[f], ranges[f].min, ranges[f].max);
    if (clock_ == nullptr || offset_ == nullptr) return;
    // Counts whole days since 1 January 1970. For 1 March 2024 this gives 59 + 1 - 1 = 59, the
    // leap day makes it 60, and the years 1970 to 2023 add 19723, in all 19783.
    int64_t days = days_before_month[fields_[month] - 1] + fields_[day] - 1;
    if (fields_[month] > 2 && leap_year(fields_[year])) ++days;
    for (int32_t y = 1970; y < fields_[year]; ++y) days += leap_year(y) ? 366 : 365;
    // The fields are local time, so the offset is subtracted to get UTC: 19783 days at midnight
    // with an offset of 3600 give 1709251200 - 3600 = 1709247600. The sum is 64-bit because it can
    // exceed the int32_t range.
    const int64_t seconds = days * 86400 + int64_t(fields_[hour]) * 3600 + int64_t(fields_[minute]) * 60 +
                            fields_[second] - int64_t(*offset_);
    // The device clock counts unsigned 32-bit seconds: every year the setter
    // allows fits, and a stray offset cannot wrap it round.
    const int64_t limited = std::clamp<int64_t>(seconds, 0, int64_t(UINT32_MAX));
    *clock_ = static_cast<int32_t>(static_cast<uint32_t>(limited));
}
