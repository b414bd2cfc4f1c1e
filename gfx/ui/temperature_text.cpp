/*
 * Turns a reading in hundredths of a degree Celsius into bounded whole-number text, with a
 * separate rounding rule for each unit.
 */
#include "ui/temperature_text.h"

#include "codes/Utf16Writer.h"

int32_t whole_celsius(int32_t temperature_x100)
{
    return temperature_x100 / 100;  // integer division truncates toward zero
}

int32_t whole_fahrenheit(int32_t temperature_x100)
{
    // F = C * 1.8 + 32, in thousandths of a degree: t_x100 * 18 + 32000.
    const int64_t thousandths = int64_t(temperature_x100) * 18 + 32000;
    // Halves are added to the magnitude: -2000 gives -4000 thousandths, then 4500 / 1000 = 4,
    // shown as -4.
    const int64_t whole = thousandths >= 0 ? (thousandths + 500) / 1000 : -((-thousandths + 500) / 1000);
    return int32_t(whole);
}

bool format_temperature(char16_t* text, std::size_t size, int32_t temperature_x100, bool fahrenheit)
{
    Utf16Writer out(text, size);
    if (temperature_x100 == no_temperature) {
        return false;
    }
    out.number(fahrenheit ? whole_fahrenheit(temperature_x100) : whole_celsius(temperature_x100));
    return true;
}
