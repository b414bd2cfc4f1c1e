/*
 * Checks the path of an instrument quantity from text to the shared device records and back to
 * text. Parsing turns a name and a value into a QuantitySetting or a one-line error; applying
 * writes that setting into records such as state, settings and simulated_environment; reading back
 * must give text that parsing accepts again. The later tests run the simulation's ticks between
 * setting and reading. Those records are global, so the fixture puts them back to a known start
 * before each of its tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReplyQueue.h"
#include "SimulatedWifiModule.h"
#include "WifiModuleStatus.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"
#include "model/SimulatedEnvironment.h"
#include "model/TimeOfDay.h"
#include "sim/InstrumentQuantities.h"

namespace {

constexpr int32_t fixed_now = 1797442893;  // 2026-12-16 17:41:33 UTC

// Parsing: names, forms, boundaries and the one-line errors.
TEST(InstrumentQuantities, ParsesValuesAndRefusesWhatIsOutOfRange)
{
    // Limits are tried from both sides where it matters: 24 and 25 for fluid, -40 and -40.01 for
    // temperature. Rows with an empty error text check the refusal but not its wording.
    const struct {
        const char* name;
        const char* value;
        bool ok;
        // Index of the word in the quantity's list, or -1 when the value was given as a number.
        // For fluid the list runs sequence, clean, typical, dirty, so "dirty" is 3.
        int32_t choice;
        // The value in the quantity's smallest step: 45.5 %RH is held in hundredths as 4550, while
        // battery percent stays whole. Dates and clock times become seconds since 1970, but a
        // signed day count such as "-3" stays -3 until it is applied.
        int64_t number;
        const char* error;  // a part of the error line
    } cases[] = {
        {"fluid", "dirty", true, 3, 0, ""},
        {"fluid", "sequence", true, 0, 0, ""},
        {"fluid", "0", true, -1, 0, ""},
        {"fluid", "24", true, -1, 24, ""},
        {"fluid", "25", false, 0, 0, "fluid takes sequence, clean, typical, dirty or 0..24 code, not '25'"},
        {"fluid", "Dirty", false, 0, 0, "not 'Dirty'"},
        {"water", "0", true, -1, 0, ""},
        {"water", "100", true, -1, 10000, ""},
        {"water", "45.5", true, -1, 4550, ""},
        {"water", "45.25", true, -1, 4525, ""},
        {"water", "45.125", false, 0, 0, "water takes 0..100 %RH"},
        {"water", "100.01", false, 0, 0, "not '100.01'"},
        {"water", "-0.01", false, 0, 0, ""},
        {"water", "", false, 0, 0, "not ''"},
        {"water", "5.", false, 0, 0, ""},
        {"water", ".5", false, 0, 0, ""},
        {"water", "12abc", false, 0, 0, ""},
        {"water", "99999999999999999999", false, 0, 0, ""},
        {"temperature", "-40", true, -1, -4000, ""},
        {"temperature", "-40.01", false, 0, 0, "temperature takes -40..150 C"},
        {"temperature", "150", true, -1, 15000, ""},
        {"pressure", "400", true, -1, 40000, ""},
        {"pressure", "400.5", false, 0, 0, ""},
        {"pressure_switch", "open", true, 0, 0, ""},
        {"pressure_switch", "1", true, -1, 1, ""},
        {"pressure_switch", "2", false, 0, 0, "open, closed or 0..1"},
        {"battery", "100", true, -1, 100, ""},
        {"battery", "101", false, 0, 0, "battery takes 0..100 %"},
        {"battery", "50.5", false, 0, 0, ""},
        {"charging", "on", true, 1, 0, ""},
        {"usb", "4", true, -1, 4, ""},
        {"usb", "5", false, 0, 0, "usb takes 0..4"},
        {"wifi_link", "got-ip", true, 2, 0, ""},
        {"wifi_link", "1", false, 0, 0, "disconnected, connected, got-ip or connecting"},
        {"calibration_due", "none", true, 0, 0, ""},
        {"calibration_due", "2027-02-28", true, -1, 1803772800, ""},
        {"calibration_due", "2028-02-29", true, -1, 1835395200, ""},
        {"calibration_due", "2027-02-29", false, 0, 0, "YYYY-MM-DD"},
        {"calibration_due", "2027-13-01", false, 0, 0, ""},
        {"calibration_due", "1969-12-31", false, 0, 0, ""},
        {"calibration_due", "2038-01-20", false, 0, 0, ""},
        {"calibration_due", "-3", true, -1, -3, ""},
        {"calibration_due", "+3650", true, -1, 3650, ""},
        {"calibration_due", "+3651", false, 0, 0, ""},
        {"clock", "2026-12-16T17:41:33", true, -1, fixed_now, ""},
        {"clock", "2038-01-19T03:14:07", true, -1, 2147483647, ""},
        {"clock", "2038-01-19T03:14:08", false, 0, 0, ""},
        {"clock", "2026-12-16T24:00:00", false, 0, 0, ""},
        {"clock", "0", true, -1, 0, ""},
        {"clock", "2147483648", false, 0, 0, ""},
        {"timezone", "5.5", true, -1, 550, ""},
        {"timezone", "-12", true, -1, -1200, ""},
        {"timezone", "14.01", false, 0, 0, "timezone takes -12..14 h"},
        {"time_factor", "1", true, -1, 1, ""},
        {"time_factor", "60", true, -1, 60, ""},
        {"time_factor", "0", false, 0, 0, "time_factor takes 1..60 x, not '0'"},
        {"time_factor", "61", false, 0, 0, ""},
        {"pace", "real", true, 1, 0, ""},
        {"pace", "demo", true, 0, 0, ""},
        {"pace", "1", false, 0, 0, "pace takes demo or real, not '1'"},
        {"humidity", "5", false, 0, 0, "unknown quantity 'humidity'"},
        {"", "5", false, 0, 0, "unknown quantity ''"},
    };
    for (const auto& c : cases) {
        QuantitySetting s;
        std::string error;
        const bool ok = parse_quantity(c.name, c.value, s, error);
        // ASSERT stops at the first row whose outcome is wrong, because the checks below depend on
        // whether parsing succeeded.
        ASSERT_EQ(ok, c.ok) << c.name << "=" << c.value << ": " << error;
        if (ok) {
            EXPECT_EQ(s.choice, c.choice) << c.name << "=" << c.value;
            // A word is fully told by its index. The number column of those rows is a filler 0 and
            // is not compared.
            if (c.choice < 0) {
                EXPECT_EQ(s.number, c.number) << c.name << "=" << c.value;
            }
        } else {
            // Searching for an empty string succeeds at position 0, so rows without an expected
            // text pass here whatever the error says.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << "=" << c.value << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

// The part before the equals sign is the name and the rest the value, which then follow the same
// rules as parse_quantity. A second equals sign is refused, since neither "5=6" is a battery value
// nor "battery=5" a name.
TEST(InstrumentQuantities, AssignmentNeedsAnEqualsSign)
{
    QuantitySetting s;
    std::string error;
    EXPECT_TRUE(parse_assignment("battery=5", s, error));
    EXPECT_EQ(s.id, QuantityId::battery);
    EXPECT_EQ(s.number, 5);
    EXPECT_FALSE(parse_assignment("battery", s, error));
    EXPECT_EQ(error, "NAME=VALUE expected, not 'battery'");
    EXPECT_FALSE(parse_assignment("battery=5=6", s, error));
}

TEST(InstrumentQuantities, UsageListsEveryNameWithItsRange)
{
    const std::string usage = quantities_usage();
    for (const QuantityInfo& q : instrument_quantities()) {
        // The spaces on both sides make the match a whole name: "  wifi " is not found in the line
        // of wifi_link, so a missing wifi entry would show.
        EXPECT_NE(usage.find(std::string("  ") + q.name + " "), std::string::npos) << q.name;
    }
    EXPECT_NE(usage.find("0..100 %RH"), std::string::npos);
    EXPECT_NE(usage.find("1..60 x"), std::string::npos);
}

class AppliedQuantities : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed time source goes in before the device is initialised, so a time of day read
        // during the set-up is the same in each run. The lambda needs no capture because fixed_now
        // is a constant.
        previous_ = set_time_of_day_source([] { return fixed_now; });
        // Records are cleared first and the simulated device is initialised afterwards; the other
        // way round, the clearing would wipe what the initialisation wrote.
        state = DeviceState{};
        settings = DeviceSettings{};
        init_simulated_device();
        reset_simulated_link();
        wifi_module_status = WifiModuleStatus{};
        pending_replies().clear();
    }
    void TearDown() override
    {
        // The source found at set-up is put back, so tests outside this fixture don't run on the
        // fixed time.
        set_time_of_day_source(previous_);
        reset_simulated_link();
    }

    // Parses and applies in one step, as the tests need it. The function returns void because
    // ASSERT requires it, and a failed ASSERT leaves this helper but not the test that called it.
    static void set(const char* name, const char* value)
    {
        QuantitySetting s;
        std::string error;
        ASSERT_TRUE(parse_quantity(name, value, s, error)) << error;
        apply_quantity(s);
    }

    // Advances the simulation by n ticks of 20 ms, 50 to the second, with the device's tick before
    // the manual flush's.
    static void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            simulate_device_tick();
            simulate_manual_flush_tick();
        }
    }

private:
    TimeOfDaySource previous_ = nullptr;
};

TEST_F(AppliedQuantities, EachQuantityReachesItsRecord)
{
    set("water", "87.5");
    EXPECT_EQ(state.current_result.rh_x100, 8750);
    EXPECT_EQ(state.rh_sensor.rh_x100, 8750);
    set("temperature", "-12.25");
    EXPECT_EQ(state.current_result.temperature_x100, -1225);
    set("pressure", "2.5");
    // Comparing floats exactly works here because 2.5 has an exact binary form.
    EXPECT_EQ(state.pressure_bar, 2.5f);
    set("pressure_switch", "open");
    EXPECT_EQ(state.pressure_switch, 0);
    set("usb", "3");
    EXPECT_EQ(state.usb_state, 3);
    set("wifi", "off");
    EXPECT_EQ(settings.hw_options & hw_wifi, 0u);
    set("printer", "0");
    EXPECT_EQ(settings.hw_options & hw_printer, 0u);
    set("printer", "on");
    EXPECT_NE(settings.hw_options & hw_printer, 0u);
    set("clock", "2027-01-01T00:00:00");
    EXPECT_EQ(state.clock, 1798761600);
    set("calibration_due", "-3");
    // The day count is taken from the device clock set just above, not from fixed_now: 1798761600
    // - 259200 is 2026-12-29. Moving the clock line below this one would change the expected
    // value.
    EXPECT_EQ(settings.calibration_due, 1798761600 - 3 * 86400);
    set("calibration_due", "none");
    EXPECT_EQ(settings.calibration_due, no_date);
    set("timezone", "-3.5");
    // Parsing holds -3.5 h as -350 hundredths, and the record wants seconds: -350 * 36 = -12600.
    EXPECT_EQ(settings.utc_offset, -12600);
    set("time_factor", "60");
    EXPECT_EQ(simulated_environment.time_factor, 60);
    set("pace", "real");
    EXPECT_EQ(simulated_environment.pace, TestPace::real);
    set("wifi_link", "connecting");
    EXPECT_EQ(wifi_module_status.link_state, kWifiConnecting);
    // Setting the link state also fills in the network name, already while connecting.
    EXPECT_STREQ(wifi_module_status.ssid, "GL-MT300N-V2-284");
}

TEST_F(AppliedQuantities, BatteryChargeAndCharging)
{
    set("battery", "100");
    EXPECT_EQ(state.battery_percent, 100);
    // Exact equality is meant: 100 % gives the full capacity itself, without a rounding remainder.
    EXPECT_EQ(state.battery_charge_mah, state.battery_capacity_mah);
    set("battery", "0");
    EXPECT_EQ(state.battery_percent, 0);
    EXPECT_EQ(state.battery_charge_mah, 0.0f);
    EXPECT_FLOAT_EQ(state.battery_voltage_v, 3.3f);
    // The sign of the current gives its direction: negative drains the battery, positive charges
    // it. Both are expected straight after the setting, with no tick in between.
    EXPECT_LT(state.battery_current_a, 0.0f);
    set("charging", "on");
    EXPECT_EQ(state.battery_charging, 1);
    EXPECT_GT(state.battery_current_a, 0.0f);
    EXPECT_GT(state.adapter_current_a, 0.0f);
}

// The next results measure the fluid, water and temperature that were set.
TEST_F(AppliedQuantities, TheNextResultMeasuresWhatWasSet)
{
    // The named fluids are checked against a band of codes, while a fluid set by number must give
    // exactly that code, so its minimum and maximum are equal.
    const struct {
        const char* fluid;
        int32_t min_code;  // ISO 4406 scale number of >4 um(c)
        int32_t max_code;
    } cases[] = {
        {"clean", 0, 8}, {"typical", 12, 17}, {"dirty", 23, 25}, {"0", 0, 0},
        {"13", 13, 13},  {"18", 18, 18},      {"24", 24, 24},
    };
    set("water", "91");
    set("temperature", "71.5");
    set("time_factor", "60");
    settings.test_type = test_online;
    for (const auto& c : cases) {
        set("fluid", c.fluid);
        const std::size_t before = result_history.size();
        // The command is picked up by the ticks that follow. With the time factor at 60, three of
        // them are enough to run the test and store one result.
        device_command = command_start_test;
        ticks(3);
        // Checked before back() is called, which would be undefined on an empty history.
        ASSERT_EQ(result_history.size(), before + 1) << c.fluid;
        const MeasurementResult& r = result_history.back();
        EXPECT_GE(state.codes[0], c.min_code) << c.fluid;
        EXPECT_LE(state.codes[0], c.max_code) << c.fluid;
        EXPECT_EQ(r.rh_x100, 9100);
        EXPECT_EQ(r.temperature_x100, 7150);
        // The device must be idle again before the next row sends its start command.
        ticks(3);  // the result phase ends
        EXPECT_EQ(state.activity, activity_idle) << c.fluid;
    }
}

// Reading back gives the text that was set (in the form parsing takes), and
// follows what the simulation moves on.
TEST_F(AppliedQuantities, ReadsBackWhatWasSetAsTheTextThatSetTakes)
{
    // Where value and read differ, a number was given for something that has a word or a date
    // form: "1" reads as "closed", clock "0" as 1970-01-01T00:00:00. "-0.5" and "0.05" guard the
    // formatting: -50 / 100 is 0 in integers and loses the sign, and 5 hundredths need a leading
    // zero.
    const struct {
        const char* name;
        const char* value;
        const char* read;  // what reading back gives
    } cases[] = {
        {"fluid", "dirty", "dirty"},
        {"fluid", "17", "17"},
        {"water", "87.5", "87.5"},
        {"water", "0.05", "0.05"},
        {"temperature", "-12.25", "-12.25"},
        {"temperature", "-0.5", "-0.5"},
        {"pressure", "2.5", "2.5"},
        {"pressure_switch", "1", "closed"},
        {"pressure_switch", "open", "open"},
        {"battery", "64", "64"},
        {"charging", "on", "on"},
        {"usb", "3", "3"},
        {"wifi", "0", "off"},
        {"wifi_link", "connecting", "connecting"},
        {"printer", "on", "on"},
        {"calibration_due", "2028-02-29", "2028-02-29"},
        {"calibration_due", "none", "none"},
        {"clock", "2038-01-19T03:14:07", "2038-01-19T03:14:07"},
        {"clock", "0", "1970-01-01T00:00:00"},
        {"timezone", "-3.5", "-3.5"},
        {"timezone", "5.75", "5.75"},
        {"time_factor", "60", "60"},
        {"pace", "real", "real"},
        {"pace", "demo", "demo"},
    };
    // The rows share one device and run in order, so what one row sets is still in force for the
    // later ones and for the ticks after the loop.
    for (const auto& c : cases) {
        set(c.name, c.value);
        const QuantityInfo* q = find_quantity(c.name);
        ASSERT_NE(q, nullptr);
        const QuantityText text = quantity_value(q->id);
        EXPECT_EQ(text.view(), c.read) << c.name << "=" << c.value;
        QuantitySetting again;
        std::string error;
        EXPECT_TRUE(parse_quantity(c.name, text.view(), again, error)) << c.name << ": " << error;
    }

    // Every quantity's reading parses, whatever the records hold now.
    ticks(500);
    // The 500 ticks are ten seconds, or ten minutes at the time factor of 60 that the table left
    // in force, so readings may have moved away from the values set.
    for (const QuantityInfo& q : instrument_quantities()) {
        QuantitySetting again;
        std::string error;
        EXPECT_TRUE(parse_quantity(q.name, quantity_value(q.id).view(), again, error)) << error;
    }
}

TEST_F(AppliedQuantities, ReadingsFollowTheSimulation)
{
    set("battery", "50");
    set("time_factor", "60");
    // 50 ticks a second for 600 seconds are 30000 ticks; the factor of 60 turns those ten minutes
    // into ten hours.
    ticks(50 * 600);  // ten minutes, ten hours of battery time
    EXPECT_LT(read_quantity(QuantityId::battery).number, 50);
    // A reading out of a quantity's range reads as its nearest limit.
    state.temperature_x100 = 20000;
    // The record is written directly, since parsing would refuse 200 C. The limit applies to the
    // reading: 20000 hundredths read as "150", which parsing takes again.
    EXPECT_EQ(quantity_value(QuantityId::temperature).view(), "150");
    // One hour past midnight of 2027-01-01; the text form has no place for the hour, so it is
    // dropped.
    settings.calibration_due = 1798761600 + 3600;  // a time within the day reads as its date
    EXPECT_EQ(quantity_value(QuantityId::calibration_due).view(), "2027-01-01");
}

}  // namespace
