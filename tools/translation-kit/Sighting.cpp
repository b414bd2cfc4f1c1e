/*
 * Reads the gallery's tree dumps into sightings grouped by text id. read_gallery_sightings goes
 * through the sorted states and, within each, the languages; it loads one dump per pair and hands
 * it to read_sightings, which takes it line by line and picks fields out with the JSON helpers.
 * That fixed order decides which sighting of a text comes first.
 */
#include "Sighting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "JsonQuery.h"
#include "JsonScan.h"
#include "Languages.h"
#include "kit/Unicode.h"

namespace translation_kit {

namespace {

// Fails when the path is absent or its value is not a number, and then leaves `out` as it was.
// Fractions are cut off: 3.7 becomes 3.
bool number_at(const std::string& line, const char* path, int& out)
{
    const char* value = nullptr;
    int32_t length = 0;
    if (json_lookup(line.data(), int32_t(line.size()), path, &value, &length) != kJsonNumber) return false;
    double v = 0;
    if (json_parse_number_span(value, length, &v) <= 0) return false;
    out = int(v);
    return true;
}

// Needs all four elements, read as x, y, width and height; `out` is set only once every one has
// been found.
bool rect_at(const std::string& line, const std::string& key, kit::Rect& out)
{
    int v[4];
    for (int i = 0; i < 4; ++i) {
        const std::string path = key + "[" + std::to_string(i) + "]";
        if (!number_at(line, path.c_str(), v[i])) return false;
    }
    out = kit::Rect(int16_t(v[0]), int16_t(v[1]), int16_t(v[2]), int16_t(v[3]));
    return true;
}

// A file that cannot be opened clears `ok`, while an empty one still counts as read.
std::string read_file(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    ok = bool(in);
    return s.str();
}

}  // namespace

std::vector<Sighting> read_sightings(const std::string& dump, const std::string& state, int language)
{
    std::vector<Sighting> out;
    std::istringstream lines(dump);
    std::string line;
    std::vector<bool> shown_at;  // by depth: the drawable there and its parents are visible
    while (std::getline(lines, line)) {
        int depth = 0;
        if (!number_at(line, "$.depth", depth) || depth < 0 || depth > 1000) continue;
        const char* flag = nullptr;
        int32_t flag_length = 0;
        const bool visible =
            json_lookup(line.data(), int32_t(line.size()), "$.visible", &flag, &flag_length) == kJsonTrue;
        // Relies on the dump listing a parent before its children. Cutting to depth + 1 forgets
        // the branch left behind, and each entry combines its own flag with its parent's: a
        // visible drawable at depth 2 under a hidden one at depth 1 is not shown. This must run
        // before the text_id check, since containers without a text count as parents too.
        shown_at.resize(size_t(depth) + 1);
        shown_at[size_t(depth)] = visible && (depth == 0 || shown_at[size_t(depth) - 1]);
        Sighting s;
        s.state = state;
        s.language = language;
        if (!number_at(line, "$.text_id", s.id)) continue;
        const bool text_area = rect_at(line, "$.fit_box", s.box);
        // Searches the raw line, so it matches only when the dump writes no space around the
        // colon.
        const bool label = line.find("\"kind\":\"ButtonWithLabel\"") != std::string::npos;
        const bool flex = line.find("\"kind\":\"FlexButton\"") != std::string::npos;
        // A fit_box is enough by itself; a button without one must be visible along with all its
        // parents.
        if (!text_area && !(shown_at[size_t(depth)] && (label || flex))) continue;
        s.centred = label;
        int x = 0, y = 0, w = 0, h = 0;
        if (!number_at(line, "$.x", x) || !number_at(line, "$.y", y) || !number_at(line, "$.w", w) ||
            !number_at(line, "$.h", h))
            continue;
        s.area = kit::Rect(int16_t(x), int16_t(y), int16_t(w), int16_t(h));
        if (!text_area) s.box = s.area;
        const char* value = nullptr;
        int32_t length = 0;
        s.wraps = json_lookup(line.data(), int32_t(line.size()), "$.wraps", &value, &length) == kJsonTrue;
        // Decoding JSON escapes never makes the text longer, and UTF-8 never has fewer bytes than
        // UTF-16 has units, so both buffers are large enough.
        std::string utf8(line.size() + 1, '\0');
        const int32_t n =
            json_read_string(line.data(), int32_t(line.size()), "$.text", utf8.data(), int32_t(utf8.size()));
        if (n < 0) continue;
        utf8.resize(size_t(n));
        std::u16string units(utf8.size() + 1, u'\0');
        units.resize(kit::unicode::fromUtf8(units.data(), units.size(), utf8.c_str()));
        s.shown = units;
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<std::string> gallery_states(const std::string& states_dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(states_dir, ec)) {
        if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the order of the sightings repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Sightings read_gallery_sightings(const std::string& shots_dir, const std::string& states_dir,
                                 std::vector<std::string>& missing)
{
    Sightings all;
    for (const std::string& state : gallery_states(states_dir)) {
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const std::string path = shots_dir + "/" + state + "-" + kLanguages[lang].code + ".jsonl";
            bool ok = false;
            const std::string dump = read_file(path, ok);
            if (!ok) {
                missing.push_back(path);
                continue;
            }
            for (Sighting& s : read_sightings(dump, state, lang)) all[s.id].push_back(std::move(s));
        }
    }
    return all;
}

}  // namespace translation_kit
