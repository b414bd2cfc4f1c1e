#pragma once
// The time of day of the machine, in seconds since 1970 UTC, behind one
// replaceable source so that tests can fix it.
#include <cstdint>

using TimeOfDaySource = int32_t (*)();

int32_t time_of_day();

// Installs `source` (null: the system clock again) and returns the previous one.
TimeOfDaySource set_time_of_day_source(TimeOfDaySource source);
