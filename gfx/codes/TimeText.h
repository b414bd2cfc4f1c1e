#pragma once
// The time-zone text and the calendar fields of a time stamp.
#include <cstddef>
#include <cstdint>

// "UTC", "UTC +1h", "UTC +5.5h", "UTC -3.5h": the offset in hours to the
// nearest tenth. Cut to `size` characters including the terminator.
void format_utc_offset(char16_t* text, std::size_t size, int32_t offset_s);

struct CalendarTime {
    int year;
    int month;  // 1..12
    int day;    // 1..31
    int hour;
    int minute;
    int second;

    bool operator==(const CalendarTime&) const = default;
};

// The calendar fields of `time` (seconds since 1970 UTC) shifted by `offset_s`;
// the sum is taken as an unsigned 32-bit number of seconds.
CalendarTime split_time(int32_t time, int32_t offset_s);
