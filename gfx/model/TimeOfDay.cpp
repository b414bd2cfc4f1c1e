/*
 * Sends time reads through one program-wide function pointer, so replacing it changes what later
 * calls return.
 */
#include "model/TimeOfDay.h"

#include <ctime>

namespace {

int32_t system_time_of_day() { return static_cast<int32_t>(std::time(nullptr)); }

TimeOfDaySource current_source = system_time_of_day;

}  // namespace

int32_t time_of_day() { return current_source(); }

TimeOfDaySource set_time_of_day_source(TimeOfDaySource source)
{
    const TimeOfDaySource previous = current_source;
    // Null is swapped for the system clock, so time_of_day can call the pointer unchecked.
    current_source = (source != nullptr) ? source : system_time_of_day;
    return previous;
}
