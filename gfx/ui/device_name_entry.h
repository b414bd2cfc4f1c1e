#pragma once
// The label given to new results, as typed on the keyboard.
#include "model/DeviceSettings.h"

// Copies the typed `text` (null: empty) into `name`: at most 31 characters
// remain, every unit after them is zero.
void store_device_name(DeviceName& name, const char16_t* text);
