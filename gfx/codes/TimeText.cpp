/*
 * Writes a UTC offset as text and splits a time stamp into calendar fields, using integer
 * arithmetic apart from the rounding to tenths, and without the C library's time zone state.
 */
#include "codes/TimeText.h"

#include <cstdlib>

#include "codes/Utf16Writer.h"

void format_utc_offset(char16_t* text, std::size_t size, int32_t offset_s)
{
    // Widened first, because the magnitude of the lowest int32_t does not fit in 32 bits.
    const int64_t a = std::llabs(int64_t{offset_s});
    int64_t hours = a / 3600;
    // The rest of the hour in tenths, to the nearest tenth; a rest that rounds
    // up to a whole hour counts as that hour.
    auto tenths = static_cast<int64_t>(static_cast<double>(a % 3600) / 360.0 + 0.5);
    // For 7100 s the rest of 3500 s rounds to 10 tenths, so the text is "UTC +2h" and not
    // "+1.10h".
    if (tenths >= 10) {
        hours += 1;
        tenths = 0;
    }
    Utf16Writer out(text, size);
    out.text("UTC");
    // Offsets below 180 s either way round to zero and show no sign.
    if (hours == 0 && tenths == 0) {
        return;
    }
    out.text(offset_s < 0 ? " -" : " +").number(static_cast<int32_t>(hours));
    if (tenths != 0) {
        out.put(u'.').number(static_cast<int32_t>(tenths));
    }
    out.put(u'h');
}

namespace {

bool is_leap_year(uint32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

CalendarTime split_time(int32_t time, int32_t offset_s)
{
    // Added in 64 bits to avoid signed overflow, then wrapped: a sum of -1 becomes 4294967295, a
    // date in 2106.
    const auto n = static_cast<uint32_t>(static_cast<int64_t>(time) + offset_s);
    CalendarTime t{};
    const uint32_t r = n % 86400;
    t.hour = static_cast<int>(r / 3600);
    t.minute = static_cast<int>(r % 3600 / 60);
    t.second = static_cast<int>(r % 60);

    uint32_t days = n / 86400;
    uint32_t year = 1970;
    for (;;) {
        const uint32_t length = is_leap_year(year) ? 366 : 365;
        if (days < length) {
            break;
        }
        days -= length;
        ++year;
    }
    static constexpr uint32_t month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    // Day 59 of 1970, counted from 0, loses 31 and 28 and leaves 0 in March: 1 March. December
    // needs no length check, as the year loop bounds the days.
    for (; month < 11; ++month) {
        const uint32_t length = month_days[month] + ((month == 1 && is_leap_year(year)) ? 1 : 0);
        if (days < length) {
            break;
        }
        days -= length;
    }
    t.year = static_cast<int>(year);
    t.month = month + 1;
    t.day = static_cast<int>(days) + 1;
    return t;
}
