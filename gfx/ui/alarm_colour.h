#pragma once
// The colours the result screens give to alarm states: one palette for codes,
// classes and count channels, a softer one for humidity and temperature.
#include "codes/AlarmState.h"
#include "kit/Color.h"

// no limit white, within green, warning yellow, alarm red, anything else grey.
kit::Color code_state_colour(code::alarmstate state);
kit::Color reading_state_colour(code::alarmstate state);
