#pragma once
// The values of a state file checked as the screens and --set would take
// them: a file whose checksum is good may still hold any 32-bit value in
// every field (a language 99, a negative bottle size, a NaN pressure). Such
// a file is refused by the field's name, so nothing out of range reaches the
// screens. The ranges are the widest that the screens, the quantities and the
// simulated instrument produce, so a file this emulator wrote always passes.
#include <string>
#include <vector>

#include "model/DeviceSettings.h"
#include "model/MeasurementResult.h"

// True when every value is in range; false with one line naming the first
// value that is not ("language 99 is out of range (0..7)", "result 3:
// pressure_bar nan is not a number").
bool check_stored_values(const DeviceSettings& settings, const std::vector<MeasurementResult>& history,
                         std::string& error);
