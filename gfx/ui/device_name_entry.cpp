/*
 * Copies the typed text one unit short of the array, so the zero fill terminates it.
 */
#include "ui/device_name_entry.h"

void store_device_name(DeviceName& name, const char16_t* text)
{
    std::size_t i = 0;
    for (; text != nullptr && i + 1 < name.size() && text[i] != 0; ++i) name[i] = text[i];
    for (; i < name.size(); ++i) name[i] = 0;
}
