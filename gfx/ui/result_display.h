#pragma once
// What the result screens (main and WRD6) show of one result: the colours of the eight detail rows,
// and the humidity and temperature readings with the colour of their alarm
// state. One rule for both screens.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "codes/ContaminationCodes.h"
#include "kit/Color.h"
#include "model/MeasurementResult.h"

// Is the result valid for display (status bit 0)?
bool result_shown(const MeasurementResult& r);

// The colour of each of the eight detail rows (count table or graph bars).
std::array<kit::Color, 8> detail_colours(int32_t format, std::span<const uint8_t, 64> limits,
                                         const ContaminationCodes& codes);

// Writes the humidity of `r` into `text` (empty when the result is not shown
// or has none) and returns the colour of its alarm state against the result's
// own limits.
kit::Color humidity_reading(const MeasurementResult& r, char16_t* text, std::size_t size);

// The same for the temperature, in °F when `fahrenheit`.
kit::Color temperature_reading(const MeasurementResult& r, bool fahrenheit, char16_t* text, std::size_t size);
