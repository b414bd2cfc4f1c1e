/*
 * Writes hundredths of %RH as a whole number, 4567 as "45".
 */
#include "ui/humidity_text.h"

#include "codes/Utf16Writer.h"

bool format_humidity(char16_t* text, std::size_t size, int32_t rh_x100)
{
    Utf16Writer out(text, size);
    if (rh_x100 == no_humidity) return false;
    out.number(rh_x100 / 100);
    return true;
}
