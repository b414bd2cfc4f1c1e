#include "app/InstrumentScriptCommands.h"

#include "sim/InstrumentQuantities.h"

namespace {
bool parse_set(const std::vector<std::string>& words, QuantitySetting& setting, std::string& why)
{
    if (words.size() != 3) {
        why = "set takes NAME VALUE (--help lists the names)";
        return false;
    }
    return parse_quantity(words[1], words[2], setting, why);
}
} // namespace

bool InstrumentScriptCommands::handles(const std::string& command) const { return command == "set"; }

bool InstrumentScriptCommands::check(const std::vector<std::string>& words, std::string& why) const
{
    QuantitySetting setting;
    return parse_set(words, setting, why);
}

bool InstrumentScriptCommands::run(const std::vector<std::string>& words, std::string& why)
{
    QuantitySetting setting;
    if (!parse_set(words, setting, why)) return false;
    apply_quantity(setting);
    return true;
}
