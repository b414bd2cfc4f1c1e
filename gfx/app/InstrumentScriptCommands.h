#pragma once
// The emulator's own script commands and conditions: "set NAME VALUE" sets a
// quantity of the simulated instrument (the table of sim/InstrumentQuantities.h)
// between frames, the screens following on the next tick; the condition
// "quantity NAME VALUE" (expect, wait until) holds while the quantity reads
// back that value; "screen NAME" knows the eight screens by their names.
#include <string>
#include <vector>

#include "kit/SimulatorScript.h"

namespace kit {
class Screen;
}

// Checks a command: true for a well-formed "set"; false with the reason in
// `error` for a malformed one, with `error` empty for any other command.
bool parse_instrument_command(const std::vector<std::string>& words, std::string& error);

// Runs a command that parse_instrument_command accepted.
bool run_instrument_command(const std::vector<std::string>& words, std::string& error);

// Checks a condition as parse_instrument_command checks a command:
// "quantity NAME VALUE" with a name and value that --set takes.
bool parse_instrument_condition(const std::vector<std::string>& words, std::string& error);

// Whether the quantity reads back the value now; `seen` gets its value.
bool check_instrument_condition(const std::vector<std::string>& words, std::string& seen);

// The name of the screen `screen` is (splash, main, ... as --screen takes
// them), or null for none of them.
const char* screen_name_of(const kit::Screen* screen);

// The commands, the conditions and the screen names as the script extension
// of the simulator front end.
kit::ScriptExtension instrument_script_extension();
