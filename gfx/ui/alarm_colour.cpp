/*
 * Maps an alarm state to a fixed colour. The two palettes differ only in the weaker channels, 115
 * for codes and 96 for readings; white and the grey of unlisted states are the same in both.
 */
#include "ui/alarm_colour.h"

kit::Color code_state_colour(code::alarmstate state)
{
    switch (state) {
    case code::no_limit: return kit::Color::rgb(255, 255, 255);
    case code::within: return kit::Color::rgb(115, 255, 115);
    case code::warning: return kit::Color::rgb(255, 255, 115);
    case code::alarm: return kit::Color::rgb(255, 115, 115);
    default: return kit::Color::rgb(128, 128, 128);
    }
}

kit::Color reading_state_colour(code::alarmstate state)
{
    switch (state) {
    case code::no_limit: return kit::Color::rgb(255, 255, 255);
    case code::within: return kit::Color::rgb(96, 255, 96);
    case code::warning: return kit::Color::rgb(255, 255, 96);
    case code::alarm: return kit::Color::rgb(255, 96, 96);
    default: return kit::Color::rgb(128, 128, 128);
    }
}
