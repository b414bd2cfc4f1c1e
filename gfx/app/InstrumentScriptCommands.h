#pragma once
// The emulator's own script command: "set NAME VALUE" sets a quantity of the
// simulated instrument (the table of sim/InstrumentQuantities.h) between
// frames; the screens follow on the next tick.
#include "kit/SimulatorScript.h"

class InstrumentScriptCommands : public kit::ScriptExtension {
public:
    bool handles(const std::string& command) const override;
    bool check(const std::vector<std::string>& words, std::string& why) const override;
    bool run(const std::vector<std::string>& words, std::string& why) override;
};
