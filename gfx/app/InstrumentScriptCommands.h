#pragma once
// The emulator's own script command: "set NAME VALUE" sets a quantity of the
// simulated instrument (the table of sim/InstrumentQuantities.h) between
// frames; the screens follow on the next tick.
#include <string>
#include <vector>

#include "kit/SimulatorScript.h"

// Checks a command: true for a well-formed "set"; false with the reason in
// `error` for a malformed one, with `error` empty for any other command.
bool parse_instrument_command(const std::vector<std::string>& words, std::string& error);

// Runs a command that parse_instrument_command accepted.
bool run_instrument_command(const std::vector<std::string>& words, std::string& error);

// The two as the script extension of the simulator front end.
kit::ScriptExtension instrument_script_extension();
