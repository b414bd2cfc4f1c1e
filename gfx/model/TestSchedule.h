#pragma once
// How long each phase of a test lasts at the real pace, in milliseconds of
// instrument time (before the time factor): the flush, the sampling, the wait
// between the repeats of a continuous test, and how many tests a run holds.
// The demonstration pace ignores them and runs every test in a fixed 4 s.
#include <cstdint>

#include "model/DeviceSettings.h"

// The pump's flow while it flushes and draws a sample.
inline constexpr float test_pump_flow_ml_min = 60.0f;

// The flush before a test: a bottle test pumps its flush volume at the
// pump's flow, an online test flushes for the flush time.
int64_t flush_duration_ms(const DeviceSettings& s);

// Drawing the sample volume at the pump's flow.
int64_t sample_duration_ms(const DeviceSettings& s);

// The wait between two tests of a continuous run.
int64_t wait_duration_ms(const DeviceSettings& s);

// The tests of one run: the repeat count of a continuous test (0 = no end,
// returned as 0), one for the other test types.
int32_t tests_in_run(const DeviceSettings& s);
