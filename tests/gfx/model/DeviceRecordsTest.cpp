/*
 * Pins the values other code may rely on in the device's records: the start values of settings and
 * empty results, the conversion of names, the random sequence and the replaceable time source. The
 * settings checks compare a local record and the shared one with the same defaults, so they need
 * nothing to have changed the shared one earlier in the process. The time test swaps a
 * process-wide source and puts the previous one back at its end.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "model/CrtRandom.h"
#include "model/DeviceRecords.h"
#include "model/TimeOfDay.h"

namespace {

std::u16string name_of(const DeviceName& name) { return std::u16string(name.data()); }

TEST(DeviceSettingsTest, FreshSettingsHoldTheDefaults)
{
    const DeviceSettings s;
    EXPECT_EQ(s.serial_number, 999999999);
    EXPECT_EQ(s.hw_options, 0x403u);
    // The bit pattern 0x80000000 is the lowest int32_t, far from any real due time.
    EXPECT_EQ(s.calibration_due, static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(s.reporting_format, 0);
    EXPECT_EQ(s.test_type, 1);
    EXPECT_EQ(s.ui_flags, 0x180u);
    EXPECT_EQ(s.brightness_percent, 50);
    EXPECT_EQ(s.sample_volume_ml, 20);
    EXPECT_EQ(name_of(s.device_name), u"UNCALIBRATED");
    EXPECT_EQ(s.print_options, 3u);
    EXPECT_EQ(s.display_flags, 4u);
    EXPECT_EQ(s.detail_mode, 2);
    for (uint8_t limit : s.code_limits) {
        EXPECT_EQ(limit, 0x80);
    }
    for (int16_t limit : s.env_limits) {
        EXPECT_EQ(limit, -32768);
    }
    EXPECT_EQ(s.custom_fluid_ml, 50);
    EXPECT_EQ(s.flush_volume_ml, 100);
    EXPECT_EQ(s.wrd6_online_params, (std::array<int32_t, 4>{120, 60, 50, 25}));
    EXPECT_EQ(s.wrd6_bottle_params, (std::array<int32_t, 4>{70, 35, 36, 12}));
    // The shared record starts from the same defaults.
    EXPECT_EQ(settings, DeviceSettings{});
}

TEST(DeviceSettingsTest, DeviceNameIsWidenedAndAlwaysTerminated)
{
    DeviceName name;
    // Filling the buffer first makes a forgotten terminator show up as trailing x characters.
    name.fill(u'x');
    set_device_name(name, "QRT9 \xC4");
    EXPECT_EQ(name_of(name), u"QRT9 \u00C4");
    // Forty characters go in and 31 stay, because the last of the 32 elements is kept for the
    // terminator.
    set_device_name(name, "0123456789012345678901234567890123456789");
    EXPECT_EQ(name_of(name), u"0123456789012345678901234567890");
    EXPECT_EQ(name[31], u'\0');
}

TEST(MeasurementResultTest, EmptyResultHasNoLimits)
{
    const MeasurementResult r = empty_measurement_result();
    EXPECT_EQ(r.timestamp, 0);
    EXPECT_EQ(r.counts, (std::array<int32_t, 8>{}));
    for (uint8_t limit : r.code_limits) {
        EXPECT_EQ(limit, 0x80);
    }
    for (int16_t limit : r.env_limits) {
        EXPECT_EQ(limit, -32768);
    }
}

TEST(CrtRandomTest, ReproducesTheUnseededSequence)
{
    CrtRandom random;
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
        EXPECT_EQ(random.next(), expected);
    }
    // The two bounds start at the opposite ends, so both must be moved by drawn values to reach 0
    // and 32767.
    int low = 32767;
    int high = 0;
    for (int i = 0; i < 100000; ++i) {
        const int v = random.next();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 32767);
    random.reset();
    EXPECT_EQ(random.next(), 41);
}

TEST(TimeOfDayTest, SourceCanBeReplacedAndRestored)
{
    const TimeOfDaySource previous = set_time_of_day_source([] { return int32_t{1234567}; });
    EXPECT_EQ(time_of_day(), 1234567);
    // A null source brings back the system clock.
    set_time_of_day_source(nullptr);
    const auto now = static_cast<int32_t>(std::time(nullptr));
    // The second can turn between the two readings, hence the tolerance.
    EXPECT_NEAR(time_of_day(), now, 2);
    set_time_of_day_source(previous);
}

}  // namespace
