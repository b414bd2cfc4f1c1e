/*
 * Converts the instrument's settings and result history to a line-based text with a checksum at
 * its end, and back, and moves that text to and from disk. Reading checks the header, then the
 * last line and checksum, and only then the separate lines; loading from disk adds a check of the
 * values themselves. Results are built in local objects and handed over once everything has
 * passed, so a refused file leaves the caller's data as it was. Saving writes a temporary file
 * first and then renames it over the old one.
 */
#include "sim/StateFile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "sim/StoredValues.h"
#include "qrt9_version.h"

namespace {

// The first line: the kind and its format number, then the program and
// version that wrote the file (for the reader's information: any version of
// format 1 is read).
constexpr const char* header = "qrt9-emulator-state 1";
constexpr const char* writer = "screen-emulator " QRT9_VERSION;

// Ties a name in the file to a settings member. The same tables serve writing and reading, so one
// new row covers both directions.
struct IntField {
    const char* name;
    int32_t DeviceSettings::*field;
};
struct FlagsField {
    const char* name;
    uint32_t DeviceSettings::*field;
};

// The names are part of the file format: after a rename, files with the old name are refused as
// damaged.
constexpr IntField int_fields[] = {
    {"serial_number", &DeviceSettings::serial_number},
    {"calibration_due", &DeviceSettings::calibration_due},
    {"confirmations", &DeviceSettings::confirmations},
    {"reporting_format", &DeviceSettings::reporting_format},
    {"test_type", &DeviceSettings::test_type},
    {"wait_time_s", &DeviceSettings::wait_time_s},
    {"language", &DeviceSettings::language},
    {"brightness_percent", &DeviceSettings::brightness_percent},
    {"sample_volume_ml", &DeviceSettings::sample_volume_ml},
    {"flush_time_s", &DeviceSettings::flush_time_s},
    {"detail_mode", &DeviceSettings::detail_mode},
    {"repeat_count", &DeviceSettings::repeat_count},
    {"utc_offset", &DeviceSettings::utc_offset},
    {"bottle_size_ml", &DeviceSettings::bottle_size_ml},
    {"custom_fluid_ml", &DeviceSettings::custom_fluid_ml},
    {"flush_volume_ml", &DeviceSettings::flush_volume_ml},
};
// Kept apart from the signed fields so that reading allows the full range 0 to 4294967295.
constexpr FlagsField flags_fields[] = {
    {"hw_options", &DeviceSettings::hw_options},
    {"ui_flags", &DeviceSettings::ui_flags},
    {"print_options", &DeviceSettings::print_options},
    {"display_flags", &DeviceSettings::display_flags},
};

// FNV-1a, 64 bits: enough to tell a damaged file from a good one.
uint64_t checksum(const char* data, std::size_t size)
{
    // The multiplication wraps modulo 2^64, which is defined for unsigned types. Bytes are taken
    // as unsigned so that the sum does not depend on the sign of char.
    uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// Writes bytes in memory order, high half first: 0x1f becomes "1f". Items wider than a byte
// therefore appear in the machine's own byte order.
void put_hex(std::ostringstream& out, const void* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) out << digits[bytes[i] >> 4] << digits[bytes[i] & 15];
}

template <class T, std::size_t N>
void put_list(std::ostringstream& out, const std::array<T, N>& values)
{
    // The cast makes 8-bit elements print as numbers and not as characters. Blanks go between
    // elements only.
    for (std::size_t i = 0; i < N; ++i) out << (i ? " " : "") << static_cast<int64_t>(values[i]);
}

// One line for each result, without field names: the order of the words is the format and must
// match read_result.
void put_result(std::ostringstream& out, const MeasurementResult& r)
{
    uint32_t pressure_bits = 0;
    // The float is stored as its bit pattern, which brings back exactly the same value: 1.0 is
    // written as 1065353216.
    std::memcpy(&pressure_bits, &r.pressure_bar, sizeof pressure_bits);
    out << "result " << r.timestamp << ' ' << r.test_number << ' ';
    put_hex(out, r.device_name.data(), r.device_name.size());
    out << ' ';
    put_list(out, r.counts);
    out << ' ';
    put_hex(out, r.code_limits.data(), r.code_limits.size());
    out << ' ';
    put_list(out, r.env_limits);
    out << ' ' << r.reporting_format << ' ' << r.rh_x100 << ' ' << r.temperature_x100 << ' ' << r.ui_flags << ' '
        << r.flow_ml_min << ' ' << r.led_level << ' ' << r.sample_volume_ml << ' ' << pressure_bits << ' '
        << r.test_type << ' ' << r.status << '\n';
}

// Reads the words of one line in order.
class Words {
public:
    // Words are separated by blanks and each call takes the next one; a failed call may have used
    // up its word.
    explicit Words(const std::string& line) : in_(line) {}

    bool integer(int64_t& v, int64_t lo, int64_t hi)
    {
        std::string w;
        if (!(in_ >> w)) return false;
        // strtoll sets errno on overflow but does not clear it, so an old error would otherwise
        // look like a failure here.
        errno = 0;
        char* end = nullptr;
        const long long x = std::strtoll(w.c_str(), &end, 10);
        // The whole word has to be a number: "12x" stops at 'x' and is refused.
        if (errno != 0 || *end != '\0' || x < lo || x > hi) return false;
        v = x;
        return true;
    }
    // Takes the allowed range from the target type, so the final cast cannot change the value. The
    // type's limits must themselves fit int64_t.
    template <class T>
    bool value(T& out)
    {
        int64_t v = 0;
        if (!integer(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    // Needs one word for each element. Elements before a bad word are already changed, so the
    // caller has to discard the array on failure.
    template <class T, std::size_t N>
    bool list(std::array<T, N>& out)
    {
        for (T& v : out) {
            if (!value(v)) return false;
        }
        return true;
    }
    // The length must match exactly, two digits a byte, so a shortened or longer field is refused.
    bool hex(void* data, std::size_t size)
    {
        std::string w;
        if (!(in_ >> w) || w.size() != size * 2) return false;
        auto* bytes = static_cast<unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            const int hi = digit(w[2 * i]);
            const int lo = digit(w[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[i] = static_cast<unsigned char>(hi * 16 + lo);
        }
        return true;
    }
    // True when no word is left. It uses up a word if there is one, so it belongs at the end of a
    // line, where it turns away surplus values.
    bool done()
    {
        std::string w;
        return !(in_ >> w);
    }

private:
    // Accepts lower-case letters only, as put_hex writes them.
    static int digit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }
    std::istringstream in_;
};

bool read_result(Words& w, MeasurementResult& r)
{
    uint32_t pressure_bits = 0;
    // The && chain reads from left to right, which fixes the word order, and it stops at the first
    // bad word. On failure `r` is partly filled and the caller drops it.
    const bool ok =
        w.value(r.timestamp) && w.value(r.test_number) && w.hex(r.device_name.data(), r.device_name.size()) &&
        w.list(r.counts) && w.hex(r.code_limits.data(), r.code_limits.size()) && w.list(r.env_limits) &&
        w.value(r.reporting_format) && w.value(r.rh_x100) && w.value(r.temperature_x100) && w.value(r.ui_flags) &&
        w.value(r.flow_ml_min) && w.value(r.led_level) && w.value(r.sample_volume_ml) && w.value(pressure_bits) &&
        w.value(r.test_type) && w.value(r.status) && w.done();
    std::memcpy(&r.pressure_bar, &pressure_bits, sizeof pressure_bits);
    return ok;
}

// One "NAME values..." line of the settings; false when the name is unknown
// or the values are not what it takes.
bool read_setting(const std::string& name, Words& w, DeviceSettings& s)
{
    // Each branch also demands the end of the line. A name that occurs twice is no error: the
    // later line wins.
    for (const IntField& f : int_fields) {
        if (name == f.name) return w.value(s.*(f.field)) && w.done();
    }
    for (const FlagsField& f : flags_fields) {
        if (name == f.name) return w.value(s.*(f.field)) && w.done();
    }
    if (name == "custom_fluid_set") return w.value(s.custom_fluid_set) && w.done();
    if (name == "device_name") {
        if (!w.hex(s.device_name.data(), s.device_name.size() * sizeof(char16_t)) || !w.done()) return false;
        // Forces a terminator into the last element, so the name ends inside its array whatever
        // the file held.
        s.device_name.back() = u'\0';
        return true;
    }
    if (name == "code_limits") return w.hex(s.code_limits.data(), s.code_limits.size()) && w.done();
    if (name == "env_limits") return w.list(s.env_limits) && w.done();
    if (name == "wrd6_online_params") return w.list(s.wrd6_online_params) && w.done();
    if (name == "wrd6_bottle_params") return w.list(s.wrd6_bottle_params) && w.done();
    return false;
}

}  // namespace

std::string state_text(const DeviceSettings& s, const std::vector<MeasurementResult>& history)
{
    std::ostringstream out;
    out << header << ' ' << writer << '\n';
    for (const IntField& f : int_fields) out << f.name << ' ' << s.*(f.field) << '\n';
    for (const FlagsField& f : flags_fields) out << f.name << ' ' << s.*(f.field) << '\n';
    // Widened to int so that it is written as a digit, not as a character.
    out << "custom_fluid_set " << int{s.custom_fluid_set} << '\n';
    out << "device_name ";
    put_hex(out, s.device_name.data(), s.device_name.size() * sizeof(char16_t));
    out << "\ncode_limits ";
    put_hex(out, s.code_limits.data(), s.code_limits.size());
    out << "\nenv_limits ";
    put_list(out, s.env_limits);
    out << "\nwrd6_online_params ";
    put_list(out, s.wrd6_online_params);
    out << "\nwrd6_bottle_params ";
    put_list(out, s.wrd6_bottle_params);
    out << '\n';
    for (const MeasurementResult& r : history) put_result(out, r);
    std::string text = out.str();
    char end[40];
    // The sum covers all text so far, including the line break before "end"; read_state_text must
    // take exactly the same span.
    std::snprintf(end, sizeof end, "end %016" PRIx64 "\n", checksum(text.data(), text.size()));
    return text + end;
}

bool read_state_text(const std::string& text, StoredInstrument& out, std::string& error)
{
    const std::size_t first_end = text.find('\n');
    const std::size_t header_size = std::strlen(header);
    const std::string first = text.substr(0, first_end);
    // A blank or nothing must follow the header, or format 10 would pass as format 1.
    if (first.compare(0, header_size, header) != 0 || (first.size() > header_size && first[header_size] != ' ')) {
        error = "not a state file of this emulator";
        return false;
    }
    // The last line: "end CHECKSUM" over everything before it.
    const std::size_t end_at = text.rfind("\nend ");
    // The final line break is required too, so a file cut anywhere in its last line is noticed.
    if (end_at == std::string::npos || text.empty() || text.back() != '\n') {
        error = "truncated (its last line is missing)";
        return false;
    }
    // Skips the five characters of the line break and "end "; the sixth one subtracted is the
    // final line break.
    const std::string sum_text = text.substr(end_at + 5, text.size() - end_at - 6);
    char expected[40];
    std::snprintf(expected, sizeof expected, "%016" PRIx64, checksum(text.data(), end_at + 1));
    if (sum_text != expected) {
        // If another line follows the "end" line found, that was not the real last line, and the
        // file is reported as truncated instead of damaged.
        error = text.find('\n', end_at + 1) + 1 != text.size() ? "truncated (its last line is missing)"
                                                               : "damaged (its checksum does not match)";
        return false;
    }
    // Settings without a line in the file keep the values this object starts with; a missing line
    // is not an error.
    StoredInstrument read;
    // Takes the lines between the header and the "end" line, with the last line break included.
    // For a file without such lines the length is zero.
    std::istringstream lines(text.substr(first_end + 1, end_at - first_end));
    std::string line;
    int number = 1;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        if (name == "result") {
            // A line without a blank yields no words, and so fails for want of values.
            Words rest(line.substr(space == std::string::npos ? line.size() : space + 1));
            MeasurementResult r;
            if (!read_result(rest, r)) {
                error = "damaged at line " + std::to_string(number);
                return false;
            }
            read.history.push_back(r);
            continue;
        }
        Words rest(line.substr(space == std::string::npos ? line.size() : space + 1));
        if (!read_setting(name, rest, read.settings)) {
            error = "damaged at line " + std::to_string(number);
            return false;
        }
    }
    out = std::move(read);
    return true;
}

// Keeps a file that does not exist apart from one that is refused, so that the caller can treat
// the two differently; `error` is filled only for a refusal.
StateLoad load_state_file(const std::string& path, StoredInstrument& out, std::string& error)
{
    // Binary mode keeps the bytes as they are, which the checksum depends on.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        if (errno == ENOENT) return StateLoad::missing;
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return StateLoad::refused;
    }
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    // fread returns 0 at the end of the file and on an error alike, so the error flag decides, and
    // it must be read before the file is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "cannot be read";
        return StateLoad::refused;
    }
    // A good file may still hold values that no screen would set.
    StoredInstrument read;
    // The values are checked only after the text has parsed, and `error` then holds the reason of
    // whichever step failed.
    if (!read_state_text(text, read, error) || !check_stored_values(read.settings, read.history, error)) {
        return StateLoad::refused;
    }
    out = std::move(read);
    return StateLoad::loaded;
}

bool save_state_file(const std::string& path, const std::string& text, std::string& error)
{
    // Next to the target, so that the rename stays within one directory.
    const std::string temporary = path + ".tmp";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) {
        error = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
        return false;
    }
    // Flushing here brings out errors of buffered data, such as a full disk, before the old file
    // is touched.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    // Closed even after a failed write, and its own result counts, since closing can report a late
    // write error.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "cannot write " + temporary;
        // Removes the incomplete copy; the previous state file is still in place at this point.
        std::remove(temporary.c_str());
        return false;
    }
    // Replaces the old file in one step. A platform whose rename does not
    // replace an existing file gets the old one removed first.
    if (std::rename(temporary.c_str(), path.c_str()) != 0 &&
        (std::remove(path.c_str()) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0)) {
        error = "cannot replace " + path + " (" + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
