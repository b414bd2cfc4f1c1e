// State files whose checksum is good but whose values no screen would set,
// opened as the program opens --state on every screen: each is refused with
// one line that names the value, the file stays as it was and the screens
// run on the records they had. Files at the very ends of every range load
// and every screen runs on them (under the sanitizers in `make test-asan`).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppRun.h"
#include "app/StateKeeper.h"
#include "model/SimulatedDevice.h"
#include "sim/StateFile.h"

namespace fs = std::filesystem;

namespace {

// Each name goes to the program as its start screen. A file under test is opened once per name, so
// the 26 refused files make 208 separate starts.
constexpr const char* screens[] = {"splash", "main", "wrd6", "settings", "limits", "diagnostics", "standby", "help"};

// Both tests get the same path, so each saved file takes the place of the one before it and must
// be checked before the next save. Runs side by side need different QRT9_TEST_ARTIFACTS
// directories.
fs::path scratch_file()
{
    const char* base = std::getenv("QRT9_TEST_ARTIFACTS");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "state_file_start";
    // Missing parents are made too, and a directory left by an earlier call is no error.
    fs::create_directories(dir);
    return dir / "instrument.state";
}

std::string read_file(const fs::path& p)
{
    // Binary mode keeps the bytes as they are on disk, so that comparing two reads compares the
    // files. A file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Three results as the simulated instrument makes them.
StoredInstrument good_instrument()
{
    // Only the history is filled here. The settings, and the result fields not named below, keep
    // their defaults, and a test then changes what it needs.
    StoredInstrument s;
    for (int i = 0; i < 3; ++i) {
        MeasurementResult r;
        // The results are a minute apart with test numbers 65, 66 and 67, so no two are alike.
        r.timestamp = 1797442893 + 60 * i;
        r.test_number = 65 + i;
        r.counts = {160000, 40000, 5000, 1200, 600, 100, 40, 10};
        r.rh_x100 = 2500;
        r.temperature_x100 = 3100;
        r.sample_volume_ml = 20;
        r.pressure_bar = 4.5f;
        r.test_type = 1;
        r.status = 7;
        s.history.push_back(r);
    }
    return s;
}

// Every screen started with the file as --state opens it.
void start_everywhere(const fs::path& path, bool loads, const char* named)
{
    // Read once before the first start, so a change made under one screen also shows under those
    // that follow.
    const std::string before = read_file(path);
    for (const char* screen : screens) {
        SCOPED_TRACE(std::string(named) + " on " + screen);
        AppStart start;
        start.options.screen = screen;
        // A new run for each screen. The keeper below is declared after it and is therefore
        // destroyed first, while the application still exists.
        AppRun run(start);
        // Copied after the start and before the open, so whatever the start itself sets counts as
        // the old state and only the open can make a difference.
        const DeviceSettings settings_before = settings;
        const std::size_t history_before = result_history.size();
        StateKeeper keeper;
        std::string error;
        const bool opened = keeper.open(path.string(), false, error);
        EXPECT_EQ(opened, loads) << error;
        if (!loads) {
            // The name has to appear word for word in the error. For a file that loads it serves
            // only as the label of the trace.
            EXPECT_NE(error.find(named), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_TRUE(settings == settings_before) << "a refused file changed the settings";
            EXPECT_EQ(result_history.size(), history_before) << "a refused file changed the history";
        }
        // Run after a refusal as well as after a load, with the keeper still alive. At 20 ms a
        // tick, 60 frames are 1200 ms, so the once-a-second work falls inside them.
        run.hal.runFrames(60);
        EXPECT_EQ(read_file(path), before) << "the file was changed";
    }
}

// Every case spoils one value of an otherwise good instrument, so the refusal can only come from
// that value. The saving has to succeed: the value is turned down on opening, not on writing.
TEST(StateFileStart, OutOfRangeValuesAreRefusedByName)
{
    const struct {
        // Results are counted from 1 in the message but from 0 in the history: "result 2" is
        // history[1].
        const char* named;  // in the refusal's line
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*spoil)(StoredInstrument&);
    } cases[] = {
        {"language 99", [](StoredInstrument& s) { s.settings.language = 99; }},
        {"language -1", [](StoredInstrument& s) { s.settings.language = -1; }},
        {"bottle_size_ml -500", [](StoredInstrument& s) { s.settings.bottle_size_ml = -500; }},
        {"sample_volume_ml -2147483648", [](StoredInstrument& s) { s.settings.sample_volume_ml = INT32_MIN; }},
        {"flush_volume_ml 2147483647", [](StoredInstrument& s) { s.settings.flush_volume_ml = INT32_MAX; }},
        {"reporting_format 10", [](StoredInstrument& s) { s.settings.reporting_format = 10; }},
        {"test_type 3", [](StoredInstrument& s) { s.settings.test_type = 3; }},
        {"detail_mode -2147483648", [](StoredInstrument& s) { s.settings.detail_mode = INT32_MIN; }},
        {"brightness_percent 0", [](StoredInstrument& s) { s.settings.brightness_percent = 0; }},
        {"confirmations 11", [](StoredInstrument& s) { s.settings.confirmations = 11; }},
        {"wait_time_s -1", [](StoredInstrument& s) { s.settings.wait_time_s = -1; }},
        {"repeat_count -2147483648", [](StoredInstrument& s) { s.settings.repeat_count = INT32_MIN; }},
        {"utc_offset 2147483647", [](StoredInstrument& s) { s.settings.utc_offset = INT32_MAX; }},
        {"calibration_due -1", [](StoredInstrument& s) { s.settings.calibration_due = -1; }},
        {"serial_number -7", [](StoredInstrument& s) { s.settings.serial_number = -7; }},
        {"custom_fluid_set 2", [](StoredInstrument& s) { s.settings.custom_fluid_set = 2; }},
        {"env_limits temperature upper 32767", [](StoredInstrument& s) { s.settings.env_limits[3] = 32767; }},
        {"env_limits humidity lower -1", [](StoredInstrument& s) { s.settings.env_limits[0] = -1; }},
        {"wrd6_bottle_params sample volume -2147483648",
         [](StoredInstrument& s) { s.settings.wrd6_bottle_params[2] = INT32_MIN; }},
        {"result 2: pressure_bar nan is not a number",
         [](StoredInstrument& s) { s.history[1].pressure_bar = std::nanf(""); }},
        {"result 3: pressure_bar inf", [](StoredInstrument& s) { s.history[2].pressure_bar = INFINITY; }},
        {"result 1: reporting_format 99", [](StoredInstrument& s) { s.history[0].reporting_format = 99; }},
        {"result 2: counts -2147483648", [](StoredInstrument& s) { s.history[1].counts[7] = INT32_MIN; }},
        {"result 3: rh_x100 10001", [](StoredInstrument& s) { s.history[2].rh_x100 = 10001; }},
        {"result 1: test_type -1", [](StoredInstrument& s) { s.history[0].test_type = -1; }},
        {"result 1: env_limits temperature lower -32767",
         [](StoredInstrument& s) { s.history[0].env_limits[1] = -32767; }},
    };
    const fs::path path = scratch_file();
    for (const auto& c : cases) {
        // Built anew for each case, so that no earlier spoiling is left in it.
        StoredInstrument spoilt = good_instrument();
        c.spoil(spoilt);
        std::string error;
        // An assertion that ends the test, since going on after a failed save would check the file
        // of the previous case.
        ASSERT_TRUE(save_state_file(path.string(), state_text(spoilt.settings, spoilt.history), error)) << error;
        start_everywhere(path, false, c.named);
    }
}

// Both ends of every range, and the no-value markers, are what the screens
// may set: such files load, and every screen runs on them.
TEST(StateFileStart, ValuesAtTheEndsOfTheirRangesLoad)
{
    StoredInstrument low = good_instrument();
    DeviceSettings& l = low.settings;
    l.serial_number = 0;
    l.calibration_due = 0;
    l.language = 0;
    l.brightness_percent = 30;
    l.sample_volume_ml = l.flush_time_s = l.wait_time_s = l.bottle_size_ml = l.custom_fluid_ml = 0;
    l.flush_volume_ml = l.repeat_count = l.confirmations = l.detail_mode = l.test_type = 0;
    // Twelve hours west, -43200 s; the high end is fourteen hours east, 50400 s.
    l.utc_offset = -12 * 3600;
    // Humidity lower, temperature lower, humidity upper, temperature upper. Each lower limit
    // equals its upper one here, and that must load.
    l.env_limits = {0, -2500, 0, -2500};
    // INT32_MIN is accepted in the second and fourth places only; the refusal cases show it turned
    // down in the third, the sample volume.
    l.wrd6_online_params = {0, INT32_MIN, 0, INT32_MIN};
    l.wrd6_bottle_params = {0, INT32_MIN, 0, INT32_MIN};
    for (MeasurementResult& r : low.history) {
        r.counts.fill(0);
        // 32768 lies above the highest humidity, 10000, and loads only because it marks a missing
        // value; 10001 is refused.
        r.rh_x100 = 0x8000;
        // A measured temperature may go below the lowest limit that can be set, -4000 against
        // -2500, and likewise above the highest, 15000 against 10000.
        r.temperature_x100 = -4000;
        r.pressure_bar = 0.0f;
        r.test_type = 0;
        r.env_limits = {0, -2500, 0, -2500};
    }

    StoredInstrument high = good_instrument();
    DeviceSettings& h = high.settings;
    h.serial_number = 999999999;
    h.calibration_due = INT32_MAX;
    h.language = 7;
    h.reporting_format = 9;
    h.brightness_percent = 100;
    h.sample_volume_ml = h.bottle_size_ml = h.custom_fluid_ml = h.flush_volume_ml = 10000;
    h.flush_time_s = h.wait_time_s = 3600;
    h.repeat_count = 1000;
    // The last value accepted, as 11 is among the refusals; language 7 and reporting format 9 are
    // such upper ends too.
    h.confirmations = 10;
    h.detail_mode = h.test_type = 2;
    h.custom_fluid_set = 1;
    h.utc_offset = 14 * 3600;
    h.env_limits = {10000, 10000, 10000, 10000};
    h.wrd6_online_params = {10000, INT32_MAX, 10000, INT32_MAX};
    h.wrd6_bottle_params = {10000, INT32_MAX, 10000, INT32_MAX};
    // Every bit of the four flag words is set, so the screens run with all options on at once.
    h.hw_options = h.ui_flags = h.print_options = h.display_flags = 0xFFFFFFFFu;
    for (MeasurementResult& r : high.history) {
        r.counts.fill(INT32_MAX);
        r.reporting_format = 9;
        r.rh_x100 = 10000;
        r.temperature_x100 = 15000;
        r.sample_volume_ml = 10000;
        r.pressure_bar = 400.0f;
        r.test_type = 2;
        r.test_number = INT32_MAX;
    }

    const fs::path path = scratch_file();
    for (const StoredInstrument* s : {&low, &high}) {
        std::string error;
        ASSERT_TRUE(save_state_file(path.string(), state_text(s->settings, s->history), error)) << error;
        // The loop holds pointers to the two instruments, so comparing addresses tells which label
        // belongs to the file.
        start_everywhere(path, true, s == &low ? "the low ends" : "the high ends");
    }
}

}  // namespace
