/*
 * Connects script lines to the quantities of the simulated instrument. Each line is read twice
 * from the same words: the parse functions only check it, while the run and check functions parse
 * it again and then act, so no parsed result has to be kept between the two.
 * instrument_script_extension hands all of them to the script runner, together with the screen
 * names.
 */
#include "app/InstrumentScriptCommands.h"

#include <cstring>

#include "app/FrontendHeap.h"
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

bool parse_expected(const std::vector<std::string>& words, QuantitySetting& setting, std::string& error)
{
    if (words.size() != 3) {
        error = "quantity takes NAME VALUE (--help lists the names)";
        return false;
    }
    return parse_quantity(words[1], words[2], setting, error);
}

// Settings that carry a choice (0 or more) are equal by id and choice alone. Only with a negative
// choice must the numbers match too, and then exactly, with no tolerance.
bool same_setting(const QuantitySetting& a, const QuantitySetting& b)
{
    return a.id == b.id && a.choice == b.choice && (a.choice >= 0 || a.number == b.number);
}
}  // namespace

bool parse_instrument_command(const std::vector<std::string>& words, std::string& error)
{
    error.clear();
    if (words.empty() || words[0] != "set") return false;
    QuantitySetting setting;
    return parse_set(words, setting, error);
}

bool run_instrument_command(const std::vector<std::string>& words, std::string& error)
{
    QuantitySetting setting;
    if (words.empty() || words[0] != "set" || !parse_set(words, setting, error)) {
        // A reason that parse_set gave is kept; the general text is for words that never reached
        // it.
        if (error.empty()) error = "not a command of the emulator";
        return false;
    }
    apply_quantity(setting);
    return true;
}

bool parse_instrument_condition(const std::vector<std::string>& words, std::string& error)
{
    error.clear();
    if (words.empty() || words[0] != "quantity") return false;
    QuantitySetting setting;
    if (!parse_expected(words, setting, error)) return false;
    // A number of days parses well and suits "set", but a condition compares with a fixed date, so
    // it is turned down only after parsing.
    if (setting.relative) {
        error = "quantity " + words[1] + " is compared with a date (YYYY-MM-DD), not a number of days";
        return false;
    }
    return true;
}

bool check_instrument_condition(const std::vector<std::string>& words, std::string& seen)
{
    QuantitySetting expected;
    // seen also serves as the error text of the parse, so a malformed condition leaves its reason
    // there instead of a value.
    if (words.empty() || words[0] != "quantity" || !parse_expected(words, expected, seen)) return false;
    const QuantitySetting now = read_quantity(expected.id);
    seen = quantity_text(now).view();
    return same_setting(now, expected);
}

const char* screen_name_of(const kit::Screen* screen)
{
    if (!screen) return nullptr;
    if (dynamic_cast<const SplashView*>(screen)) return "splash";
    if (dynamic_cast<const MainView*>(screen)) return "main";
    if (dynamic_cast<const WRD6View*>(screen)) return "wrd6";
    if (dynamic_cast<const SettingsView*>(screen)) return "settings";
    if (dynamic_cast<const limitsView*>(screen)) return "limits";
    if (dynamic_cast<const diagnosticsView*>(screen)) return "diagnostics";
    if (dynamic_cast<const standbyView*>(screen)) return "standby";
    if (dynamic_cast<const help_main_1View*>(screen)) return "help";
    return nullptr;
}

kit::ScriptExtension instrument_script_extension()
{
    kit::ScriptExtension extension;
    extension.parse = parse_instrument_command;
    extension.run = run_instrument_command;
    extension.parseCondition = parse_instrument_condition;
    extension.checkCondition = check_instrument_condition;
    extension.screenNames = {"splash", "main", "wrd6", "settings", "limits", "diagnostics", "standby", "help"};
    // Asks for the screen at each call, because the screen object is replaced at every screen
    // change.
    extension.currentScreen = [] { return screen_name_of(FrontendHeap::getInstance().app.getCurrentScreen()); };
    return extension;
}
