/*
 * Turns volumes, times and the repeat count into phase lengths in milliseconds and a test count,
 * taking negative settings as zero.
 */
#include "model/TestSchedule.h"

#include <algorithm>
#include <cmath>

namespace {

// At 60 ml/min each millilitre takes 1000 ms, so 25 ml gives 25000 ms.
int64_t pumping_ms(int32_t volume_ml)
{
    const double ms = std::max(volume_ml, 0) * 60000.0 / double(test_pump_flow_ml_min);
    return int64_t(std::llround(ms));
}

}  // namespace

int64_t flush_duration_ms(const DeviceSettings& s)
{
    if (s.test_type == test_bottle) return pumping_ms(s.flush_volume_ml);
    return int64_t{std::max(s.flush_time_s, 0)} * 1000;
}

int64_t sample_duration_ms(const DeviceSettings& s) { return pumping_ms(s.sample_volume_ml); }

int64_t wait_duration_ms(const DeviceSettings& s) { return int64_t{std::max(s.wait_time_s, 0)} * 1000; }

int32_t tests_in_run(const DeviceSettings& s)
{
    if (s.test_type != test_online_continuous) return 1;
    return std::max(s.repeat_count, 0);
}
