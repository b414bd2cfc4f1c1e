#pragma once
// The time zone as typed on the keyboard: hours from UTC.
#include <cstdint>

// Reads the first 125 characters of `text` (the low 8 bits of each) as
// optional blanks, an optional sign, decimal digits and an optional point
// with a fraction ("-3.5", "+11", ".5"); reading stops at the first character
// that does not fit. Text without digits there ("", "-", "nan", "inf", "x1")
// reads as 0, so the result is always a finite number.
float zone_hours(const char16_t* text);
