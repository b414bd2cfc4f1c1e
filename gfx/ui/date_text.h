#pragma once
// A time stamp as local date and time: "2018-12-11 15:45:12".
#include <cstddef>
#include <cstdint>

// Writes "%4d-%02d-%02d %02d:%02d:%02d" of `time` (seconds since 1970 UTC)
// shifted by `utc_offset_s` into `text`, cut to `size` characters including
// the terminator.
void format_date_time(char16_t* text, std::size_t size, int32_t time, int32_t utc_offset_s);
