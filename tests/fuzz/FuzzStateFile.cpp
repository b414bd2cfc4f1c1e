// Arbitrary text as a state file, as --state reads it. A refused file gives
// a one-line reason and leaves the records handed in as they were; an
// accepted file writes out, reads again and gives the same records bit for
// bit. Its values then go through the range check of the load: a refusal
// names a value in one line, an acceptance holds only values in range.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "sim/StateFile.h"
#include "sim/StoredValues.h"

namespace {

bool same(const StoredInstrument& a, const StoredInstrument& b)
{
    if (!(a.settings == b.settings) || a.history.size() != b.history.size()) return false;
    for (std::size_t i = 0; i < a.history.size(); ++i) {
        if (std::memcmp(&a.history[i], &b.history[i], sizeof(MeasurementResult)) != 0) return false;
    }
    return true;
}

bool one_line(const std::string& text) { return !text.empty() && text.find('\n') == std::string::npos; }

// A marker record that no file can hold: the serial number is out of every
// accepted range and the history has one result.
StoredInstrument marker()
{
    StoredInstrument m;
    m.settings.serial_number = -123456;
    m.history.resize(1);
    m.history[0].test_number = -9;
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const StoredInstrument before = marker();
    StoredInstrument read = before;
    std::string error;
    if (!read_state_text(text, read, error)) {
        FUZZ_CHECK(one_line(error));
        FUZZ_CHECK(same(read, before));
        return 0;
    }
    FUZZ_CHECK(error.empty());
    const std::string again = state_text(read.settings, read.history);
    StoredInstrument reread = before;
    std::string reread_error;
    FUZZ_CHECK(read_state_text(again, reread, reread_error));
    FUZZ_CHECK(same(reread, read));
    FUZZ_CHECK(state_text(reread.settings, reread.history) == again);

    std::string refused;
    if (!check_stored_values(read.settings, read.history, refused)) {
        FUZZ_CHECK(one_line(refused));
        return 0;
    }
    // What passes holds what the screens take.
    const DeviceSettings& s = read.settings;
    FUZZ_CHECK(s.language >= 0 && s.language <= 7);
    FUZZ_CHECK(s.reporting_format >= 0 && s.reporting_format <= 9);
    FUZZ_CHECK(s.test_type >= 0 && s.test_type <= 2);
    FUZZ_CHECK(s.detail_mode >= 0 && s.detail_mode <= 2);
    FUZZ_CHECK(s.brightness_percent >= 30 && s.brightness_percent <= 100);
    FUZZ_CHECK(s.bottle_size_ml >= 0 && s.sample_volume_ml >= 0 && s.flush_volume_ml >= 0);
    FUZZ_CHECK(s.device_name.back() == u'\0');
    for (const MeasurementResult& r : read.history) {
        FUZZ_CHECK(std::isfinite(r.pressure_bar));
        FUZZ_CHECK(r.reporting_format >= 0 && r.reporting_format <= 9);
        for (int32_t c : r.counts) FUZZ_CHECK(c >= 0);
    }
    return 0;
}
