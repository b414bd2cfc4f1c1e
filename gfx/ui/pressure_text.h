#pragma once
// The pressure reading of the result screens: its text and which of the
// pressure and switch icons show.
#include <cstddef>
#include <cstdint>

// Readings below this many bar are no reading: nothing is shown.
inline constexpr float lowest_shown_pressure_bar = -5.0f;
inline constexpr float psi_per_bar = 14.50377f;

// Writes the pressure `bar` into `text` (cut to `size` characters including
// the terminator): below 2 bar "<2 Bar" ("<30 psi"), from 2 bar on the whole
// number "%.0f Bar" (of bar x 14.50377 "%.0f psi"), saturating; below -5.0
// bar or NaN the text is empty. Returns true when something was written.
bool format_pressure(char16_t* text, std::size_t size, float bar, bool psi);

struct PressureIcons {
    bool pressure;  // the gauge picture
    bool switch_closed;
    bool switch_open;
};

// The gauge shows with a pressure text or a pressure switch in use; the
// switch pictures only with the switch in use, one for each position.
PressureIcons pressure_icons(bool text_shown, bool switch_in_use, bool switch_closed);
