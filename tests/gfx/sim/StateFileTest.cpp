#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qrt9_version.h"
#include "sim/StateFile.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch(const char* name)
{
    const char* base = std::getenv("QRT9_TEST_ARTIFACTS");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "state_file" / name;
    // Emptied first, because the save test expects its file to be missing at the start and leaves
    // one behind at the end.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string read_file(const fs::path& p)
{
    // Binary mode keeps line ends unconverted, so the comparison sees the exact bytes on disk.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Settings and results that differ from the defaults in every kind of field.
StoredInstrument sample()
{
    StoredInstrument s;
    s.settings.serial_number = -7;
    s.settings.hw_options = 0xFFFFFFFFu;
    s.settings.calibration_due = INT32_MIN;
    s.settings.language = 7;
    s.settings.utc_offset = -12600;
    s.settings.custom_fluid_set = 1;
    const char16_t label[] = u"Пробa 42 \u6D4B\u8BD5";
    // std::end of the array lies past the terminating zero, so 12 units are copied: 11 characters
    // and the zero. device_name must hold at least that many.
    std::copy(std::begin(label), std::end(label), s.settings.device_name.begin());
    s.settings.code_limits[0] = 17;
    s.settings.code_limits[63] = 0xFF;
    s.settings.env_limits = {-32768, 1000, 32767, -1};
    s.settings.wrd6_bottle_params = {1, -2, 3, INT32_MAX};
    for (int i = 0; i < 3; ++i) {
        MeasurementResult r;
        r.timestamp = 1797442893 + i;
        r.test_number = 65 + i;
        r.device_name = {'L', 'a', 'b', '\xff'};
        r.counts = {INT32_MAX, 0, -1, 3, 4, 5, 6, 7};
        r.code_limits.fill(static_cast<uint8_t>(0x80 + i));
        r.env_limits = {1, 2, 3, -32768};
        r.reporting_format = i;
        r.rh_x100 = 0x8000;
        r.temperature_x100 = -4000;
        r.ui_flags = 0x80000180u;
        // The first record gets NaN, the others 123.25, which a float holds exactly.
        r.pressure_bar = i == 0 ? std::nanf("") : 123.25f;
        r.status = 7;
        s.history.push_back(r);
    }
    return s;
}

bool same(const StoredInstrument& a, const StoredInstrument& b)
{
    // The sizes are compared first so that the loop below can index both histories with one
    // counter.
    if (!(a.settings == b.settings) || a.history.size() != b.history.size()) return false;
    for (std::size_t i = 0; i < a.history.size(); ++i) {
        // Bit for bit, so a stored NaN pressure counts as the same.
        if (std::memcmp(&a.history[i], &b.history[i], sizeof(MeasurementResult)) != 0) return false;
    }
    return true;
}

TEST(StateFile, EveryFieldComesBackBitForBit)
{
    const StoredInstrument written = sample();
    const std::string text = state_text(written.settings, written.history);
    StoredInstrument read;
    std::string error;
    ASSERT_TRUE(read_state_text(text, read, error)) << error;
    EXPECT_TRUE(same(read, written));
    // No results at all is a state too.
    ASSERT_TRUE(read_state_text(state_text(DeviceSettings{}, {}), read, error)) << error;
    // read still held the three sample results from the first half, so this also shows that
    // reading replaces the history instead of appending to it.
    EXPECT_TRUE(read.history.empty());
    EXPECT_TRUE(read.settings == DeviceSettings{});
}

// Whatever is wrong with a file, it is refused with a reason and the
// records handed in stay as they were.
TEST(StateFile, ForeignTruncatedAndDamagedFilesAreRefused)
{
    const StoredInstrument written = sample();
    const std::string good = state_text(written.settings, written.history);
    std::string flipped = good;
    // "result " is 7 characters long, so + 9 hits the third character after it in the first match.
    // Flipping its lowest bit changes the content but not the length.
    flipped[good.find("result ") + 9] ^= 1;
    const std::string body = good.substr(0, good.rfind("end "));
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "not a state file"},
        {"\x89PNG\r\n\x1a\n", "not a state file"},
        {"qrt9-emulator-state 2\n" + good.substr(good.find('\n') + 1), "not a state file"},
        {good.substr(0, good.size() - 1), "truncated"},
        {body, "truncated"},
        {good + "result 1\n", "truncated"},
        {flipped, "damaged"},
    };
    for (const auto& c : cases) {
        // Starts full, not empty, so a reader that cleared the record before refusing would be
        // noticed.
        StoredInstrument read = written;
        std::string error;
        EXPECT_FALSE(read_state_text(c.text, read, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(same(read, written));
    }
    // Cut anywhere, the file never reads as good.
    for (std::size_t n = 0; n < good.size(); ++n) {
        StoredInstrument read;
        std::string error;
        ASSERT_FALSE(read_state_text(good.substr(0, n), read, error)) << "cut at " << n;
    }
}

// The same file with another first line, its checksum line made anew (the
// file's checksum is 64-bit FNV-1a over everything before the last line).
std::string with_first_line(const std::string& good, const std::string& first)
{
    std::string text = first + good.substr(good.find('\n'), good.rfind("end ") - good.find('\n'));
    uint64_t h = 1469598103934665603ull;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char end[40];
    std::snprintf(end, sizeof end, "end %016llx\n", static_cast<unsigned long long>(h));
    return text + end;
}

// The first line names the version that wrote the file; files of format 1
// written by any version (also those from before versions were written) are
// read, another format number is not.
TEST(StateFile, HeaderCarriesTheWritersVersionAndAnyVersionOfTheFormatIsRead)
{
    const StoredInstrument written = sample();
    const std::string good = state_text(written.settings, written.history);
    EXPECT_EQ(good.substr(0, good.find('\n')), "qrt9-emulator-state 1 screen-emulator " QRT9_VERSION);
    ASSERT_EQ(with_first_line(good, good.substr(0, good.find('\n'))), good);
    const struct {
        const char* first;
        bool read;
    } cases[] = {
        {"qrt9-emulator-state 1", true},
        {"qrt9-emulator-state 1 screen-emulator 0.9.0+g0123456789", true},
        {"qrt9-emulator-state 10 screen-emulator 9.0.0", false},
        {"qrt9-emulator-state 1x", false},
    };
    for (const auto& c : cases) {
        StoredInstrument read;
        std::string error;
        EXPECT_EQ(read_state_text(with_first_line(good, c.first), read, error), c.read) << c.first << ": " << error;
        if (c.read) {
            EXPECT_TRUE(same(read, written)) << c.first;
        }
    }
}

TEST(StateFile, SaveReplacesTheFileAndLoadTellsMissingFromRefused)
{
    const fs::path dir = scratch("save");
    const std::string path = (dir / "instrument.state").string();
    StoredInstrument read;
    std::string error;
    EXPECT_EQ(load_state_file(path, read, error), StateLoad::missing);

    const StoredInstrument first = sample();
    ASSERT_TRUE(save_state_file(path, state_text(first.settings, first.history), error)) << error;
    // The second, shorter state goes over a longer one; results left from the first would show in
    // the history check below.
    ASSERT_TRUE(save_state_file(path, state_text(DeviceSettings{}, {}), error)) << error;
    EXPECT_EQ(load_state_file(path, read, error), StateLoad::loaded) << error;
    EXPECT_TRUE(read.history.empty());
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // A folder in the way: reported, and nothing appears.
    const std::string blocked = (dir / "folder").string();
    fs::create_directories(blocked);
    // The path exists but is a folder, so the answer must be refused, not missing.
    EXPECT_EQ(load_state_file(blocked, read, error), StateLoad::refused);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(save_state_file((dir / "no" / "such" / "dir").string(), "x", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);

    // A refused file is left exactly as it was.
    std::ofstream(path, std::ios::binary) << "some other program's data\n";
    // The unnamed stream above is closed at the end of its statement, so the text is on disk
    // before this load.
    EXPECT_EQ(load_state_file(path, read, error), StateLoad::refused);
    EXPECT_EQ(read_file(path), "some other program's data\n");
}

}  // namespace
