/*
 * Turns the words of a script command into a quantity setting and applies it to the simulated
 * instrument. Checking and running go through the same parser, so a command is judged alike both
 * times, and the extension hands both functions to the simulator.
 */
#include "app/InstrumentScriptCommands.h"

#include "sim/InstrumentQuantities.h"

namespace {
bool parse_set(const std::vector<std::string>& words, QuantitySetting& setting, std::string& error)
{
    if (words.size() != 3) {
        error = "set takes NAME VALUE (--help lists the names)";
        return false;
    }
    return parse_quantity(words[1], words[2], setting, error);
}
}  // namespace

bool parse_instrument_command(const std::vector<std::string>& words, std::string& error)
{
    // Cleared first, since a leftover text would make a foreign command look like a malformed
    // "set".
    error.clear();
    if (words.empty() || words[0] != "set") return false;
    QuantitySetting setting;
    return parse_set(words, setting, error);
}

bool run_instrument_command(const std::vector<std::string>& words, std::string& error)
{
    QuantitySetting setting;
    if (words.empty() || words[0] != "set" || !parse_set(words, setting, error)) {
        if (error.empty()) error = "not a command of the emulator";
        return false;
    }
    apply_quantity(setting);
    return true;
}

kit::ScriptExtension instrument_script_extension()
{
    kit::ScriptExtension extension;
    extension.parse = parse_instrument_command;
    extension.run = run_instrument_command;
    return extension;
}
