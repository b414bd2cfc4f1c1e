#pragma once
// How much fluid a bottle test needs, and the amount the operator says is at hand.
#include <cstdint>

struct DeviceSettings;

// The limits of the fluid at hand that the operator may enter, in ml.
inline constexpr int32_t least_custom_fluid_ml = 40;
inline constexpr int32_t most_custom_fluid_ml = 100;

// A bottle test (manual bottle sample off) needs k x the sample volume plus
// the flush volume, k = 2 for a verification test with a bottle of 500 ml or
// more, else 1; any other test needs the sample volume.
float fluid_required_ml(const DeviceSettings& settings);

// The amount typed on the keyboard: its leading digits, limited to 40..100 ml.
int32_t typed_fluid_ml(const char16_t* text);
