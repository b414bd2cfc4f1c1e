/*
 * Drives the simulated instrument tick by tick and checks the shared records it writes. The tests
 * act as the application does: they change settings and simulated_environment, put a command into
 * device_command, run ticks and then read state and result_history. All of these are globals, so
 * each test begins from restart(), and changes to the settings, the time factor or the pace come
 * after it. Many expected numbers are tick counts: one tick stands for 20 ms multiplied by the
 * time factor, and the tick that takes a start command only enters the first phase without
 * advancing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "codes/CodeStandards.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedBattery.h"
#include "model/SimulatedDevice.h"
#include "model/SimulatedEnvironment.h"
#include "model/TestSchedule.h"
#include "model/TimeOfDay.h"

namespace {

// The time source is frozen here, so a timestamp that differs from this value must come from the
// device clock being moved or from the synthetic series.
constexpr int32_t fixed_now = 1700000000;
// Seeded results are stamped from this base in steps of 50 s; it lies well before fixed_now, so
// the two kinds of time cannot be confused.
constexpr int32_t time_base = 1605055360;

// Gives each test a frozen time of day and a newly started simulation, and hands the former time
// source back afterwards.
class SimulatedDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source has to be in place before restart(), because start-up copies the time of day
        // into the device clock and derives the calibration date from it.
        previous_source_ = set_time_of_day_source([] { return fixed_now; });
        restart();
    }

    // Fresh records and a freshly started simulation.
    static void restart()
    {
        // Both records are reset before the start, since start-up repairs the settings it finds
        // rather than replacing them all: a valid brightness or serial number from an earlier case
        // would survive.
        state = DeviceState{};
        settings = DeviceSettings{};
        init_simulated_device();
    }

    void TearDown() override { set_time_of_day_source(previous_source_); }

    // One step runs the measuring sequence first and the manual flush second. Both look at the
    // same device_command, so a command left by the first can still be taken by the second within
    // the same step.
    static void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            simulate_device_tick();
            simulate_manual_flush_tick();
        }
    }

private:
    TimeOfDaySource previous_source_ = nullptr;
};

TEST_F(SimulatedDeviceTest, StartUpRepairsAndSetsTheSettings)
{
    EXPECT_EQ(settings.ui_flags, 0x180u);
    // The default 0x403 gains the bits 0x1800.
    EXPECT_EQ(settings.hw_options, 0x1C03u);
    EXPECT_EQ(settings.sample_volume_ml, 100);
    EXPECT_EQ(settings.bottle_size_ml, 100);
    EXPECT_EQ(settings.flush_time_s, 120);
    EXPECT_EQ(settings.display_flags, 0u);
    // 7776000 s is 90 days after the start.
    EXPECT_EQ(settings.calibration_due, fixed_now + 7776000);
    EXPECT_EQ(std::u16string(settings.device_name.data()), u"QRT9 PC SIMULATOR");
    // Eight of the 64 limits are set at start-up; the others must keep 0x80, the value that stands
    // for no limit.
    std::array<uint8_t, 64> limits;
    limits.fill(0x80);
    limits[0] = 17;
    limits[1] = 8;
    limits[2] = 4;
    limits[8] = 20;
    limits[9] = 15;
    limits[10] = 7;
    limits[48] = 8;
    limits[56] = 10;
    EXPECT_EQ(settings.code_limits, limits);

    struct Case {
        int32_t serial, brightness, serial_after, brightness_after;
    };
    // Brightness is accepted from 30 to 100, both ends included; 29 and 101 fall back to 50. A
    // serial number of 0 is replaced, while 5, 7 and 8 are kept.
    for (const Case& c : {Case{0, 29, 99999999, 50}, Case{5, 101, 5, 50}, Case{7, 30, 7, 30}, Case{8, 100, 8, 100}}) {
        settings = DeviceSettings{};
        settings.serial_number = c.serial;
        settings.brightness_percent = c.brightness;
        settings.ui_flags = 0;
        init_simulated_device();
        EXPECT_EQ(settings.serial_number, c.serial_after);
        EXPECT_EQ(settings.brightness_percent, c.brightness_after);
        EXPECT_EQ(settings.ui_flags, 0x180u);
    }
}

TEST_F(SimulatedDeviceTest, StartUpState)
{
    // Synthetic measurements move the device clock to their own time, so start-up must leave it at
    // the real time of day after seeding the history.
    EXPECT_EQ(state.clock, fixed_now);
    EXPECT_EQ(state.pressure_switch, 1);
    EXPECT_EQ(state.codes, (ContaminationCodes{{23, 21, 19, 17, 15, 13, 11, 9}}));
    EXPECT_EQ(state.reporting_format, 0);
    EXPECT_EQ(state.battery_charge_mah, 3200.0f);
    // 3200 mAh of the 10666 mAh capacity is 30 percent.
    EXPECT_EQ(state.battery_percent, 30);
    EXPECT_EQ(state.discharge_current_a, 1.0f);
    // The last synthetic measurement (a = 63) is what the state shows.
    EXPECT_EQ(state.status, 7u);
    // The pressure formula of the seeded results gives (3 * 63) % 47 + 100 = 189 % 47 + 100 = 101.
    EXPECT_EQ(state.pressure_bar, 101.0f);
    EXPECT_EQ(state.test_number, 63);
    EXPECT_EQ(device_command, 0);
}

TEST_F(SimulatedDeviceTest, SixtyFourSeededResults)
{
    // An assertion rather than an expectation, because the loop below indexes 64 entries.
    ASSERT_EQ(result_history.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        const MeasurementResult& r = result_history[i];
        EXPECT_EQ(r.timestamp, time_base + 50 * i);
        EXPECT_EQ(r.test_number, i);
        EXPECT_EQ(r.status, 7u);
        // Worked for i = 0: 66 * 123 = 8118, the remainder by 1234 is 714, and adding 3500 gives
        // the 4214 checked further down.
        EXPECT_EQ(r.rh_x100, ((66 - i) * 123) % 1234 + 3500);
        EXPECT_EQ(r.temperature_x100, ((66 - i) * 93) % 2345 + 4500);
        EXPECT_EQ(r.pressure_bar, static_cast<float>((3 * i) % 47 + 100));
        EXPECT_EQ(r.sample_volume_ml, 100);
        EXPECT_EQ(r.code_limits, settings.code_limits);
        EXPECT_EQ(std::string(r.device_name.data()), "QRT9 PC SIMULATOR");
        EXPECT_EQ(r.test_type, 1);
        EXPECT_EQ(r.reporting_format, 0);
    }
    // The last stamp is time_base + 50 * 63, that is 3150 s after the base.
    EXPECT_EQ(result_history.back().timestamp, 1605058510);
    // Counts drawn from the unseeded sequence (41, 18467, ...), computed independently.
    using C = std::array<int32_t, 8>;
    EXPECT_EQ(result_history[0].counts, C{});
    EXPECT_EQ(result_history[1].counts, C{});
    EXPECT_EQ(result_history[30].counts, (C{456, 140, 42, 17, 6, 0, 0, 0}));
    EXPECT_EQ(result_history[62].counts, (C{8381313, 2573392, 784578, 313181, 114828, 14256, 7542, 1257}));
    EXPECT_EQ(result_history[63].counts, (C{13401275, 4114717, 1254498, 500761, 183604, 22794, 12060, 2010}));
    EXPECT_EQ(result_history[0].rh_x100, 4214);
    EXPECT_EQ(result_history[0].temperature_x100, 5948);
    // A second start draws the same numbers again.
    const auto first = result_history;
    // Equality with the copy also shows that a start clears the history instead of adding another
    // 64 results, and that it resets the random sequence.
    init_simulated_device();
    EXPECT_EQ(result_history, first);
}

// Follows one single online test at the demonstration pace: tick 1 takes the command, tick 101
// stores the result and tick 201 returns to idle.
TEST_F(SimulatedDeviceTest, FullMeasuringCycle)
{
    settings.test_type = test_online;
    settings.reporting_format = 7;
    // Moving the clock away from fixed_now shows that the result is stamped from the device clock
    // and not from a fresh reading of the time source.
    state.clock = fixed_now + 5;
    device_command = command_start_test;
    ticks(1);
    EXPECT_EQ(device_command, 0);
    EXPECT_EQ(state.activity, activity_sampling);
    EXPECT_EQ(state.progress_permille, 0);

    ticks(99);
    // Each of the 99 ticks after the start adds 10 permille; the hundredth ends the phase and sets
    // progress back to 0.
    EXPECT_EQ(state.progress_permille, 990);
    EXPECT_EQ(result_history.size(), 64u);

    // Clearing the status beforehand proves that the new result sets the three bits itself, rather
    // than leaving them over from start-up.
    state.status = 0;
    ticks(1);
    EXPECT_EQ(state.activity, activity_emptying);
    EXPECT_EQ(state.progress_permille, 0);
    EXPECT_EQ(state.status, 7u);
    EXPECT_EQ(state.clock, fixed_now + 5);  // the device clock is left running
    ASSERT_EQ(result_history.size(), 65u);
    const MeasurementResult& r = result_history.back();
    EXPECT_EQ(r, state.current_result);
    // The 64 seeded results are numbered from 0 to 63, but a live result takes its place in the
    // history counted from 1, so the 65th entry is number 65.
    EXPECT_EQ(r.test_number, 65);
    EXPECT_EQ(r.timestamp, fixed_now + 5);  // the device clock's time, not the synthetic one
    EXPECT_EQ(r.counts, (std::array<int32_t, 8>{18272934, 5610508, 1710536, 682799, 250348, 31081, 16445, 2740}));
    EXPECT_EQ(r.reporting_format, 7);
    EXPECT_EQ(r.test_type, 0);
    EXPECT_EQ(state.reporting_format, 7);
    EXPECT_EQ(state.codes, (ContaminationCodes{{25, 23, 21, 20, 19, 15, 15, 12}}));

    // The result phase has the same length and the same progress steps as sampling.
    ticks(99);
    EXPECT_EQ(state.progress_permille, 990);
    EXPECT_EQ(state.status & 3u, 3u);
    ticks(1);
    EXPECT_EQ(state.progress_permille, 0);
    EXPECT_EQ(state.status, 4u);  // bits 0 and 1 end with the result phase
    EXPECT_EQ(state.activity, activity_idle);

    // More than a whole cycle of 200 ticks passes to show that a single test does not start again.
    ticks(300);
    EXPECT_EQ(result_history.size(), 65u);
    EXPECT_EQ(state.activity, activity_idle);
    EXPECT_EQ(state.progress_permille, 0);
}

TEST_F(SimulatedDeviceTest, ContinuousTestRepeatsAndIndicesRunBackDown)
{
    // The test type is left at its default here, and the rest of the test depends on that being
    // the continuous one.
    ASSERT_EQ(settings.test_type, test_online_continuous);
    settings.repeat_count = 2;  // no influence on the demonstration pace
    device_command = command_start_test;
    // The device clock runs as the application tick would run it; the results
    // carry its time, in order, while the sequence's indices run back down.
    for (int i = 0; i < 1 + 200 * 3; ++i) {
        // The clock advances before the tick. The first result comes at i = 100, after steps at 0,
        // 50 and 100, hence fixed_now + 3; each later result comes 200 ticks, or four steps, after
        // the one before.
        if (i % 50 == 0) ++state.clock;
        ticks(1);
    }
    EXPECT_EQ(result_history.size(), 67u);
    EXPECT_EQ(state.activity, activity_sampling);
    EXPECT_EQ(result_history[65].test_number, 66);
    EXPECT_EQ(result_history[65].counts[0], 23227576);
    // The test number goes on to 67 although the synthetic index has already turned round: index
    // 67 maps back to 65.
    EXPECT_EQ(result_history[66].test_number, 67);
    EXPECT_EQ(result_history[64].timestamp, fixed_now + 3);
    EXPECT_EQ(result_history[65].timestamp, fixed_now + 7);
    EXPECT_EQ(result_history[66].timestamp, fixed_now + 11);
}

// Indices 0 to 66 map to themselves and 67 to 132 run back down as 132 - index, so 100 gives 32.
// Anything outside that range, negative values included, gives 33.
TEST_F(SimulatedDeviceTest, MeasurementIndexMapping)
{
    struct Case {
        int32_t index;
        int32_t a;
    };
    for (const Case& c : {Case{0, 0}, Case{66, 66}, Case{67, 65}, Case{100, 32}, Case{132, 0}, Case{133, 33},
                          Case{1000, 33}, Case{-5, 33}}) {
        simulate_measurement(c.index);
        EXPECT_EQ(state.test_number, c.a) << c.index;
        // A direct call does move the device clock to the synthetic time, unlike a test run
        // through the ticks.
        EXPECT_EQ(state.clock, time_base + 50 * c.a) << c.index;
    }
    // At a = 66 the exponent is 0 whatever the random number: the base counts.
    simulate_measurement(66);
    EXPECT_EQ(state.counts, (std::array<int32_t, 8>{33334500, 10235000, 3120456, 1245600, 456700, 56700, 30000, 5000}));
}

TEST_F(SimulatedDeviceTest, StartCommandWaitsForTheSequenceToEnd)
{
    settings.test_type = test_online;
    device_command = command_start_test;
    ticks(50);
    // The command is given again in the middle of sampling; it stays pending and neither restarts
    // nor lengthens the running test.
    device_command = command_start_test;
    // This reaches tick 200, the last one of the result phase.
    ticks(150);
    EXPECT_EQ(device_command, command_start_test);
    EXPECT_EQ(result_history.size(), 65u);
    ticks(1);  // the result phase ends: back to idle
    EXPECT_EQ(state.activity, activity_idle);
    EXPECT_EQ(device_command, command_start_test);
    // Going idle and taking the waiting command are two separate ticks.
    ticks(1);
    EXPECT_EQ(device_command, 0);
    EXPECT_EQ(state.activity, activity_sampling);
}

// A stop command is not consumed: while it stands in device_command the sequence is held in idle,
// and it ends only when another command replaces it.
TEST_F(SimulatedDeviceTest, StopCommandStaysAndHoldsTheSequence)
{
    struct Case {
        const char* what;
        int ticks_before;
        uint32_t status_after;
    };
    // Tick 50 lies in sampling and tick 150 in the result phase. A stop clears just bit 1, so 7
    // becomes 5, whereas the normal end of the result phase clears bits 0 and 1.
    for (const Case& c : {Case{"while sampling", 50, 7u - 2u}, Case{"while showing the result", 150, 7u - 2u}}) {
        restart();
        settings.test_type = test_online_continuous;
        device_command = command_start_test;
        ticks(c.ticks_before);
        // Sampling does not have all three bits set, so they are forced on to make the effect of
        // the stop visible in both cases.
        state.status = 7;
        // The history holds 64 results in the first case and 65 in the second; a stop must neither
        // store the unfinished test nor drop a finished one.
        const std::size_t history = result_history.size();
        device_command = command_stop_test;
        for (int i = 0; i < 300; ++i) {
            ticks(1);
            EXPECT_EQ(state.activity, activity_idle) << c.what;
            EXPECT_EQ(state.progress_permille, 0) << c.what;
            // Leaves at the first failure so that a broken hold does not report hundreds of times.
            if (HasFailure()) {
                return;
            }
        }
        EXPECT_EQ(device_command, command_stop_test) << c.what;
        EXPECT_EQ(state.status, c.status_after) << c.what;
        EXPECT_EQ(result_history.size(), history) << c.what;
        device_command = command_start_test;
        ticks(1);
        EXPECT_EQ(state.activity, activity_sampling) << c.what;
    }
}

// A flush command is consumed only when it changes the flush bit; otherwise it stays in
// device_command until something overwrites it.
TEST_F(SimulatedDeviceTest, ManualFlushSwitch)
{
    state.status = 0;
    device_command = command_stop_manual_flush;  // while off: not taken
    ticks(3);
    EXPECT_EQ(device_command, command_stop_manual_flush);
    EXPECT_EQ(state.status, 0u);

    device_command = command_start_manual_flush;
    ticks(1);
    EXPECT_EQ(device_command, 0);
    EXPECT_EQ(state.status, status_manual_flush);

    device_command = command_start_manual_flush;  // while on: not taken
    ticks(1);
    EXPECT_EQ(device_command, command_start_manual_flush);

    // A measurement finishing while the flush runs leaves the flush bit alone.
    device_command = command_start_test;
    // One tick to take the command and 100 of sampling, just enough to store the result.
    ticks(101);
    ASSERT_EQ(result_history.size(), 65u);
    EXPECT_EQ(state.status, status_manual_flush | 7u);

    device_command = command_stop_manual_flush;
    ticks(1);
    EXPECT_EQ(device_command, 0);
    // The other status bits are masked out because the test started above is still in its result
    // phase.
    EXPECT_EQ(state.status & status_manual_flush, 0u);
}

TEST_F(SimulatedDeviceTest, UnknownCommandDoesNothingAndStays)
{
    for (int32_t command : {2, 42, -1, 105}) {
        restart();
        const DeviceState before = state;
        device_command = command;
        // Longer than a full cycle of 200 ticks, so a test started by mistake would have added a
        // result.
        ticks(250);
        EXPECT_EQ(device_command, command);
        // Single fields are compared rather than the whole record, because the battery goes on
        // discharging with every tick.
        EXPECT_EQ(state.activity, before.activity);
        EXPECT_EQ(state.progress_permille, before.progress_permille);
        EXPECT_EQ(state.status, before.status);
        EXPECT_EQ(result_history.size(), 64u);
    }
}

// The required fluid is worked out on each tick, idle ones included, so no test needs to be
// started. For a bottle test it is the sample plus the flush volume, with the sample counted twice
// when verification is on and the bottle holds at least 500 ml: 2 * 100 + 30 = 230. Manual bottle
// sampling needs the sample alone, and so do both online types.
TEST_F(SimulatedDeviceTest, FluidRequired)
{
    struct Case {
        const char* what;
        int32_t test_type, bottle_size, sample, flush;
        uint32_t ui_flags;
        float required;
    };
    const Case cases[] = {
        {"bottle, verification, 500 ml", test_bottle, 500, 100, 30, ui_verification_test, 230.0f},
        {"bottle, verification, 499 ml", test_bottle, 499, 100, 30, ui_verification_test, 130.0f},
        {"bottle, no verification", test_bottle, 1000, 100, 30, 0, 130.0f},
        {"bottle, manual sample", test_bottle, 500, 100, 30, ui_verification_test | ui_manual_bottle_sample, 100.0f},
        {"online", test_online, 500, 60, 30, ui_verification_test, 60.0f},
        {"continuous", test_online_continuous, 500, 25, 30, 0, 25.0f},
    };
    for (const Case& c : cases) {
        settings.test_type = c.test_type;
        settings.bottle_size_ml = c.bottle_size;
        settings.sample_volume_ml = c.sample;
        settings.flush_volume_ml = c.flush;
        settings.ui_flags = c.ui_flags;
        ticks(1);
        EXPECT_EQ(state.fluid_required_ml, c.required) << c.what;
        EXPECT_EQ(state.sample_volume_ml_f, static_cast<float>(c.sample)) << c.what;
    }
}

TEST_F(SimulatedDeviceTest, BuildResultTakesItsFields)
{
    set_device_name(settings.device_name, "AB");
    // U+0416 takes two bytes in UTF-8, D0 96, so the stored name is four bytes long and its
    // terminator moves from index 3 to index 4.
    settings.device_name[2] = u'\u0416';  // non-Latin: kept as UTF-8
    settings.device_name[3] = u'\0';
    settings.env_limits = {4000, 1000, 6000, 5000};
    settings.ui_flags = 0x1F40;
    // The fractions just below the next integer tell truncation from rounding: 12.9 must become 12
    // and 99.99 must become 99.
    state.pump_flow_ml_min = 12.9f;
    state.sample_volume_ml_f = 99.99f;
    state.led_level = 321;
    state.test_number = 9;
    state.clock = 77;
    // Called directly, without a tick, so that the values set above are not recalculated first.
    build_result();
    const MeasurementResult& r = state.current_result;
    EXPECT_EQ(r.device_name[0], 'A');
    EXPECT_EQ(std::string(r.device_name.data()), "AB\xD0\x96");
    EXPECT_EQ(r.device_name[4], '\0');
    EXPECT_EQ(r.env_limits, settings.env_limits);
    EXPECT_EQ(r.ui_flags, 0x1F40u);
    EXPECT_EQ(r.flow_ml_min, 12);
    EXPECT_EQ(r.sample_volume_ml, 99);
    EXPECT_EQ(r.led_level, 321);
    EXPECT_EQ(r.test_number, 9);
    EXPECT_EQ(r.timestamp, 77);

    // Readings a float can hold but an integer cannot.
    struct Case {
        float reading;
        int32_t kept;
    };
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so the results
    // are fixed here: NaN gives 0, too large or too small values stop at the ends of int32_t, and
    // -7.9 is cut towards zero.
    for (const Case& c :
         {Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{-7.9f, -7},
          Case{1e20f, std::numeric_limits<int32_t>::max()}, Case{-1e20f, std::numeric_limits<int32_t>::min()}}) {
        state.pump_flow_ml_min = c.reading;
        build_result();
        EXPECT_EQ(state.current_result.flow_ml_min, c.kept) << c.reading;
    }
}

// The instrument starts ready: the first Start command starts a test.
TEST_F(SimulatedDeviceTest, StartsIdleWithThePumpAndPowerReadingsFilledIn)
{
    EXPECT_EQ(state.activity, activity_idle);
    EXPECT_STREQ(state.pump_status_text, "IDLE");
    EXPECT_EQ(state.battery_percent, 30);
    EXPECT_EQ(state.battery_capacity_mah, 10666.0f);
    EXPECT_GT(state.battery_voltage_v, 3.3f);
    // The sign gives the direction: a discharge of 1 A reads as -1.
    EXPECT_FLOAT_EQ(state.battery_current_a, -1.0f);
    EXPECT_GT(state.system_power_w, 0.0f);
    EXPECT_NE(state.status & status_result_ready, 0u);
    device_command = command_start_test;
    ticks(1);
    EXPECT_EQ(state.activity, activity_sampling);
    EXPECT_EQ(device_command, command_none);
    // The first result of the run announces itself with a rising ready bit.
    EXPECT_EQ(state.status & status_result_ready, 0u);
}

// The time factor shortens both phases; the pump and the battery run with it.
TEST_F(SimulatedDeviceTest, TimeFactorRunsTestsPumpAndBatteryFaster)
{
    const struct {
        int32_t factor;
        int sampling_ticks;  // ticks from the start command to the new result
    } cases[] = {{1, 101}, {2, 51}, {7, 16}, {60, 3}};
    // The tick counts are 1 + 100 / factor with the division rounded up. For factor 7 that is
    // 14.3, so 15 ticks after the one that takes the command, 16 in all.
    for (const auto& c : cases) {
        restart();
        settings.test_type = test_online;
        simulated_environment.time_factor = c.factor;
        const std::size_t before = result_history.size();
        device_command = command_start_test;
        // Stops one tick short of the result, while the pump still has to be running.
        ticks(c.sampling_ticks - 1);
        EXPECT_EQ(result_history.size(), before) << "factor " << c.factor;
        EXPECT_STREQ(state.pump_status_text, "RUNNING");
        ticks(1);
        EXPECT_EQ(result_history.size(), before + 1) << "factor " << c.factor;
        EXPECT_EQ(state.cycle_count, 1);
        EXPECT_STREQ(state.pump_status_text, "IDLE");
        EXPECT_EQ(state.pump_flow_ml_min, 0.0f);
        // One ml a second at 60 ml/min, for 100 ticks of 20 ms at factor 1.
        EXPECT_NEAR(state.pump_volume_ml, 2.0f * c.factor * (c.sampling_ticks - 1) / 100.0f, 1.0f)
            << "factor " << c.factor;
    }
    // An hour of battery at 1 A is 1000 mAh: 3 minutes of ticks at factor 20.
    restart();
    simulated_environment.time_factor = 20;
    ticks(9000);
    EXPECT_NEAR(state.battery_charge_mah, 2200.0f, 1.0f);
    // 2200 of 10666 mAh is 20.6 percent, so the percentage is rounded and not cut off.
    EXPECT_EQ(state.battery_percent, 21);
}

TEST_F(SimulatedDeviceTest, BatteryStopsAtEmptyAndFull)
{
    simulated_environment.time_factor = 60;
    // The drain would be about 6700 mAh against a charge of 3200, so the charge has to stop at 0
    // instead of going negative.
    ticks(20000);  // 6.7 hours at 1 A
    EXPECT_EQ(state.battery_charge_mah, 0.0f);
    EXPECT_EQ(state.battery_percent, 0);
    state.battery_charging = 1;
    // The battery model is started again after the switch to charging.
    start_simulated_battery();
    // The 15000 mAh offered exceed the capacity of 10666; once the battery is full the current
    // drops to 0.
    ticks(30000);  // 10 hours at 1.5 A
    EXPECT_EQ(state.battery_percent, 100);
    EXPECT_EQ(state.battery_current_a, 0.0f);
}

// An online test waits at low pressure while the pressure switch in use is
// open; a bottle test or a switch that is not in use does not.
TEST_F(SimulatedDeviceTest, OpenPressureSwitchHoldsAnOnlineTest)
{
    const struct {
        int32_t test_type;
        bool switch_in_use;
        bool waits;
    } cases[] = {
        {test_online, true, true},
        {test_online_continuous, true, true},
        {test_bottle, true, false},
        {test_online, false, false},
    };
    for (const auto& c : cases) {
        restart();
        settings.test_type = c.test_type;
        // Clearing the option bit takes the switch out of use, and its open state then no longer
        // counts.
        if (!c.switch_in_use) settings.hw_options &= ~hw_pressure_switch;
        state.pressure_switch = 0;
        device_command = command_start_test;
        ticks(50);
        EXPECT_EQ(state.activity, c.waits ? activity_low_pressure : activity_sampling) << c.test_type;
        // A running test shows 49 steps of 10 permille after the starting tick; a waiting one has
        // not begun to count.
        EXPECT_EQ(state.progress_permille, c.waits ? 0 : 490) << c.test_type;
        EXPECT_EQ(state.pump_current_a > 0.0f, !c.waits);
        state.pressure_switch = 1;
        // For the waiting cases a single tick with the switch closed is enough to begin sampling,
        // without a new command.
        ticks(1);
        EXPECT_EQ(state.activity, activity_sampling);
    }
}

// The real pace: the flush, then sampling the sample volume at the pump's
// flow, each divided by the time factor, with the activity of each phase.
TEST_F(SimulatedDeviceTest, RealPaceFlushesThenSamplesForTheSettingsTimes)
{
    // At 60x a tick covers 1.2 s. In the third case 70 s of flush need 58.3 ticks, so 59, and the
    // unused part of the last one counts towards sampling: both phases take 140 / 1.2 = 116.7, so
    // 117 ticks, which leaves 58 for sampling. The bottle case gives an absurd flush time to show
    // that only the volume matters there.
    const struct {
        int32_t test_type;
        int32_t flush_time_s, flush_volume_ml, sample_ml, factor;
        int flush_ticks, sample_ticks;  // each phase's ticks, to the first tick of the next
    } cases[] = {
        {test_online, 120, 0, 100, 60, 100, 84},  // 120 s + 100 s at 60x: 183.3 ticks
        {test_online, 30, 0, 25, 1, 1500, 1250},
        {test_online, 70, 0, 70, 60, 59, 58},      // the flush's last tick runs on into sampling
        {test_bottle, 999, 40, 50, 10, 200, 250},  // a bottle flushes its volume: 40 ml at 1 ml/s
        {test_online, 0, 0, 50, 30, 0, 84},        // nothing to flush: sampling at once
    };
    for (const auto& c : cases) {
        restart();
        simulated_environment.pace = TestPace::real;
        simulated_environment.time_factor = c.factor;
        settings.test_type = c.test_type;
        settings.flush_time_s = c.flush_time_s;
        settings.flush_volume_ml = c.flush_volume_ml;
        settings.sample_volume_ml = c.sample_ml;
        // The phase lengths are in milliseconds and a tick covers 20 ms times the factor. The
        // result falls on a whole tick, so the count may exceed this value by less than one.
        const double expected_ticks =
            double(flush_duration_ms(settings) + sample_duration_ms(settings)) / (20.0 * c.factor);
        device_command = command_start_test;
        ticks(1);
        // With no flush time the starting tick goes straight to sampling.
        const int32_t first = c.flush_ticks > 0 ? activity_flushing : activity_sampling;
        EXPECT_EQ(state.activity, first) << c.flush_time_s;
        // Counts the ticks after the one that took the command, and runs on through both loops.
        // The bound of 100000 keeps a stuck phase from hanging the test.
        int n = 0;
        int last_progress = -1;
        bool progress_grows = true;
        while (state.activity == activity_flushing && n < 100000) {
            EXPECT_STREQ(state.pump_status_text, "RUNNING");
            progress_grows = progress_grows && state.progress_permille >= last_progress;
            last_progress = state.progress_permille;
            ticks(1);
            ++n;
        }
        EXPECT_TRUE(progress_grows);
        if (c.flush_ticks > 0) {
            // Progress must get close to 1000 before the flush ends, so it has to be scaled to the
            // length of this phase.
            EXPECT_GT(last_progress, 900);
        }
        EXPECT_EQ(n, c.flush_ticks) << c.flush_time_s;
        EXPECT_EQ(state.activity, activity_sampling);
        while (state.activity == activity_sampling && n < 100000) {
            EXPECT_EQ(result_history.size(), 64u);
            ticks(1);
            ++n;
        }
        EXPECT_EQ(state.activity, activity_emptying);
        ASSERT_EQ(result_history.size(), 65u);
        EXPECT_EQ(n, c.flush_ticks + c.sample_ticks) << c.flush_time_s;
        EXPECT_NEAR(n, expected_ticks, 1.0);
        EXPECT_EQ(result_history.back().sample_volume_ml, c.sample_ml);
        // The pump moves 1 ml each second, so a timed flush of 120 s also counts as 120 ml; a
        // bottle test adds its flush volume instead.
        EXPECT_NEAR(state.pump_volume_ml,
                    c.flush_volume_ml * (c.test_type == test_bottle) + c.sample_ml +
                        (c.test_type == test_bottle ? 0 : c.flush_time_s),
                    2.0f);
        // A single test ends after its result is shown.
        ticks(int(2000 / (20 * c.factor)) + 1);
        EXPECT_EQ(state.activity, activity_idle);
        ticks(500);
        EXPECT_EQ(result_history.size(), 65u);
    }
}

// A continuous run at the real pace waits between its tests and stops after
// the repeat count; 0 runs without end. The demonstration pace ignores both.
TEST_F(SimulatedDeviceTest, RealPaceContinuousRunWaitsAndStopsAfterTheRepeatCount)
{
    // At the real pace the first result needs 20 s of flush and 30 s of sampling after the
    // starting tick, hence tick 51. Later ones follow every 92 ticks, 2 s shown + 60 s waiting +
    // 30 s sampling, without another flush. Five results fit into 425 ticks, giving 69, and a
    // repeat count of 3 stops at 67.
    const struct {
        TestPace pace;
        int32_t repeats;
        std::size_t results;
        int32_t activity_at_end;
    } cases[] = {
        {TestPace::real, 3, 67, activity_idle},
        {TestPace::real, 0, 69, activity_waiting},
        {TestPace::demo, 3, 64 + 106, activity_sampling},  // a result every 4 ticks
    };
    for (const auto& c : cases) {
        restart();
        simulated_environment.pace = c.pace;
        simulated_environment.time_factor = 50;  // a second a tick
        settings.test_type = test_online_continuous;
        settings.flush_time_s = 20;
        settings.sample_volume_ml = 30;
        settings.wait_time_s = 60;  // a result is shown for 2 s
        settings.repeat_count = c.repeats;
        device_command = command_start_test;
        bool waited = false;
        // At the real pace the results come at ticks 51, 143, 235, 327 and 419.
        for (int i = 0; i < 425; ++i) {
            ticks(1);
            // Remembered over the whole run, because the run with three repeats has long been idle
            // when the loop ends.
            waited = waited || state.activity == activity_waiting;
        }
        EXPECT_EQ(waited, c.pace == TestPace::real) << c.repeats;
        EXPECT_EQ(result_history.size(), c.results) << c.repeats;
        EXPECT_EQ(state.activity, c.activity_at_end) << c.repeats;
    }
}

}  // namespace
