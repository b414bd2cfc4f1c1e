// Arbitrary scripts through the parser of --script, with the instrument's
// own command "set NAME VALUE". Nothing is thrown past the parser; a refused
// script names a line that it has, in one line; an accepted script holds
// only commands with arguments in their ranges, and each "set" it holds
// runs and leaves every quantity reading back as a value the table takes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/InstrumentScriptCommands.h"
#include "kit/SimulatorScript.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"
#include "model/SimulatedEnvironment.h"
#include "sim/InstrumentQuantities.h"
#include "wifi/WifiModuleStatus.h"

namespace {

// Lines as the parser counts them (std::getline: a last line without a line
// feed counts, an empty rest after the last line feed does not).
int line_count(const std::string& text)
{
    int lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;
    return lines;
}

bool in(long v, long lo, long hi) { return v >= lo && v <= hi; }

void check_command(const kit::ScriptCommand& c, int lines)
{
    FUZZ_CHECK(c.line >= 1 && c.line <= lines);
    using K = kit::ScriptCommand;
    switch (c.kind) {
    case K::Tap:
    case K::Press:
    case K::Move:
        FUZZ_CHECK(c.argCount == 2);
        FUZZ_CHECK(in(c.args[0], -32768, 32767) && in(c.args[1], -32768, 32767));
        break;
    case K::Drag:
        FUZZ_CHECK(c.argCount == 4 || c.argCount == 5);
        for (int i = 0; i < 4; ++i) FUZZ_CHECK(in(c.args[i], -32768, 32767));
        if (c.argCount == 5) FUZZ_CHECK(in(c.args[4], 1, 10000));
        break;
    case K::Key: FUZZ_CHECK(c.argCount == 1 && in(c.args[0], 0, 255)); break;
    case K::Text: FUZZ_CHECK(c.argCount == 1 && in(c.args[0], 32, 65535)); break;
    case K::Wait: FUZZ_CHECK(c.argCount == 1 && in(c.args[0], 0, 100000000L)); break;
    case K::Edit: FUZZ_CHECK(c.path == "backspace" || c.path == "enter" || c.path == "escape"); break;
    case K::Shot:
    case K::Dump: FUZZ_CHECK(!c.path.empty()); break;
    case K::Release: FUZZ_CHECK(c.argCount == 0); break;
    case K::Extra: FUZZ_CHECK(!c.words.empty()); break;
    }
    if (!c.frameAfter) {
        FUZZ_CHECK(c.kind == K::Press || c.kind == K::Move || c.kind == K::Release || c.kind == K::Key ||
                   c.kind == K::Text || c.kind == K::Edit);
    }
}

void check_quantities()
{
    for (const QuantityInfo& q : instrument_quantities()) {
        const QuantityText value = quantity_value(q.id);
        QuantitySetting back;
        std::string error;
        if (!parse_quantity(q.name, value.view(), back, error)) {
            std::fprintf(stderr, "%s reads back as '%s', refused: %s\n", q.name, value.text, error.c_str());
            FUZZ_CHECK(false);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        init_simulated_device();
        return true;
    }();
    (void)started;
    const DeviceState state_before = state;
    const DeviceSettings settings_before = settings;
    const SimulatedEnvironment environment_before = simulated_environment;
    const WifiModuleStatus wifi_before = wifi_module_status;

    const std::string text(reinterpret_cast<const char*>(data), size);
    const kit::ScriptExtension extension = instrument_script_extension();
    std::vector<kit::ScriptCommand> commands;
    std::string error;
    const int lines = line_count(text);
    if (!kit::parseScript(text, commands, error, &extension)) {
        // "LINE: reason", one line, naming a line of the script.
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        char* end = nullptr;
        const long line = std::strtol(error.c_str(), &end, 10);
        FUZZ_CHECK(end != error.c_str() && std::strncmp(end, ": ", 2) == 0 && end[2] != '\0');
        FUZZ_CHECK(line >= 1 && line <= lines);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    for (const kit::ScriptCommand& c : commands) {
        check_command(c, lines);
        if (c.kind != kit::ScriptCommand::Extra) continue;
        FUZZ_CHECK(c.words[0] == "set");
        std::string why;
        if (!run_instrument_command(c.words, why)) {
            std::fprintf(stderr, "line %d: an accepted command did not run: %s\n", c.line, why.c_str());
            FUZZ_CHECK(false);
        }
        check_quantities();
    }
    state = state_before;
    settings = settings_before;
    simulated_environment = environment_before;
    wifi_module_status = wifi_before;
    return 0;
}
