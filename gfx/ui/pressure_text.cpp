/*
 * Formats a pressure held in bar and picks the icons that go with it.
 */
#include "ui/pressure_text.h"

#include "codes/Utf16Writer.h"
#include "ui/float_display.h"

bool format_pressure(char16_t* text, std::size_t size, float bar, bool psi)
{
    Utf16Writer out(text, size);
    if (!(bar >= lowest_shown_pressure_bar)) {  // also NaN
        return false;
    }
    // The threshold is in bar for both units: exactly 2 bar in psi is 29.0 and reads "29 psi".
    if (bar < 2.0f) {
        out.text(psi ? "<30 psi" : "<2 Bar");
        return true;
    }
    const double value = psi ? double(bar) * double(psi_per_bar) : double(bar);
    out.number(saturating_round(value)).text(psi ? " psi" : " Bar");
    return true;
}

PressureIcons pressure_icons(bool text_shown, bool switch_in_use, bool switch_closed)
{
    // Filled by position, so the order must match the fields of PressureIcons.
    return {switch_in_use || text_shown, switch_in_use && switch_closed, switch_in_use && !switch_closed};
}
