#pragma once
// The flush and sample parts of the test volumes text.
#include <cstddef>

struct DeviceSettings;

// Flush part: "120s" (flush time), or "30ml" (flush volume) for a bottle test
// and the WRD6 variant. Sample part: "100ml", with " x 5" (repeats) or " x ∞"
// for a continuous test, or " x2" for a verification bottle test of 500 ml or
// more. Each text is cut to its size (characters including the terminator).
void format_test_volumes(const DeviceSettings& settings, char16_t* flush_text, std::size_t flush_size,
                         char16_t* sample_text, std::size_t sample_size);
