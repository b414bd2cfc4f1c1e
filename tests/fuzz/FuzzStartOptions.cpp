// Arbitrary command lines through the emulator's start options. Input: the
// arguments, separated by NUL bytes. A refused line gives one line of
// reason; an accepted one holds values in range, and the replay line of its
// run (what a recording's header prints) parses back to the same options.

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/StartUp.h"

namespace {

constexpr const char* screens[] = {"splash", "main", "wrd6", "settings", "limits", "diagnostics", "standby", "help"};

bool known_screen(const char* name)
{
    for (const char* s : screens) {
        if (name && std::strcmp(name, s) == 0) return true;
    }
    return false;
}

bool same_settings(const std::vector<QuantitySetting>& a, const std::vector<QuantitySetting>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].choice != b[i].choice || a[i].number != b[i].number ||
            a[i].relative != b[i].relative) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> words{"screen-emulator"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    if (words.size() > 64) return 0;
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    StartOptions options;
    std::vector<const char*> rest;
    std::string error;
    if (!parse_start_options(int(argv.size()), argv.data(), options, rest, error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(known_screen(options.screen));
    FUZZ_CHECK(options.language >= -1 && options.language <= 7);
    FUZZ_CHECK(options.variant_wrd6 >= -1 && options.variant_wrd6 <= 1);
    FUZZ_CHECK(options.quantities.size() == options.quantity_texts.size());
    FUZZ_CHECK(!options.state_reset || !options.state_file.empty());
    FUZZ_CHECK(!rest.empty() && std::strcmp(rest[0], "screen-emulator") == 0);

    // The replay line, split into words as a shell splits an unquoted line.
    const int32_t clock = options.clock_given ? options.clock : 1797442893;
    const std::string replay = start_options_text(options, clock);
    std::istringstream in(replay);
    std::vector<std::string> again_words{"screen-emulator"};
    for (std::string w; in >> w;) again_words.push_back(w);
    std::vector<const char*> again_argv;
    for (const std::string& w : again_words) again_argv.push_back(w.c_str());
    StartOptions again;
    std::vector<const char*> again_rest;
    std::string again_error;
    if (!parse_start_options(int(again_argv.size()), again_argv.data(), again, again_rest, again_error)) {
        std::fprintf(stderr, "the replay line '%s' is refused: %s\n", replay.c_str(), again_error.c_str());
        FUZZ_CHECK(false);
    }
    FUZZ_CHECK(again_rest.size() == 1);
    FUZZ_CHECK(std::strcmp(again.screen, options.screen) == 0);
    FUZZ_CHECK(again.language == options.language);
    FUZZ_CHECK(again.variant_wrd6 == options.variant_wrd6);
    FUZZ_CHECK(again.diagnostics == options.diagnostics);
    FUZZ_CHECK(again.clock_given && again.clock == clock);
    FUZZ_CHECK(same_settings(again.quantities, options.quantities));
    FUZZ_CHECK(again.quantity_texts == options.quantity_texts);
    // A replay never writes a state file.
    FUZZ_CHECK(again.state_file.empty() && !again.state_reset);
    return 0;
}
