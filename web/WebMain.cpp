// screen-emulator in a web page. The page starts the program with the start
// options of its address and then drives its frames (kit_web_* calls).
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/FrontendApplication.h"
#include "app/StartUp.h"
#include "app/StateKeeper.h"
#include "kit/Simulator.h"
#include "kit/SimulatorScript.h"
#include "kit/hal/BrowserPage.h"
#include "panel/ControlTable.h"

namespace {
std::unique_ptr<kit::Simulator> simulator;
StateKeeper keeper;  // a page keeps no state file: it stays closed
std::string start_error;
}  // namespace

// Starts the emulator with the command-line options in `args` (one a line,
// for instance "--screen\nsettings\n--language\nde"). Returns "" when it runs,
// else the one-line message of the wrong option. Starts once per page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_start(const char* args)
{
    if (simulator) return "the emulator has started already: load the page again to restart it";
    std::vector<std::string> words;
    std::string word;
    for (const char* p = args ? args : ""; *p; ++p) {
        if (*p == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv{"screen-emulator"};
    for (const std::string& w : words) argv.push_back(w.c_str());

    StartOptions options;
    std::vector<const char*> rest;
    if (!parse_start_options(int(argv.size()), argv.data(), options, rest, start_error)) return start_error.c_str();
    if (rest.size() > 1) {
        start_error = std::string("the page takes no option '") + rest[1] + "'";
        return start_error.c_str();
    }
    auto display = std::make_unique<kit::HALBrowser>(1024, 600);
    kit::HALBrowser& hal = *display;
    simulator = std::make_unique<kit::Simulator>(int(rest.size()), rest.data(), std::move(display));
    FrontendApplication* app = start_screen_emulator(*simulator, options, keeper);
    if (!app) {
        start_error = "the state file cannot be opened";
        return start_error.c_str();
    }
    if (!simulator->start(*app)) {
        start_error = "the page's display cannot be opened";
        return start_error.c_str();
    }
    kit::web::attach(hal, *app, simulator->scriptExtension());
    return "";
}

// The quantities of the simulated instrument with their controls (JSON), from
// which the page builds its control panel; each change is a script's "set".
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_control_table()
{
    static const std::string table = control_table_json();
    return table.c_str();
}

namespace {
std::string json_string(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Commands that need files, which a page does not have.
const char* file_command(const kit::ScriptCommand& c)
{
    if (c.kind == kit::ScriptCommand::Shot) return "shot";
    if (c.kind == kit::ScriptCommand::Dump) return "dump";
    if (c.kind == kit::ScriptCommand::Expect && c.condition.kind == kit::Condition::Shot) return "expect shot";
    return nullptr;
}
}  // namespace

// Runs `script` as a test on the page's instrument as it is now (the
// language of screen-emulator --test; its "# start:" line is for the page's
// address ?test=URL, which starts the instrument with it). Returns JSON:
// {"passed":bool,"malformed":bool,"failures":[{"line":N,"message":"..."}],"ticks":N}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_test(const char* script)
{
    static std::string result;
    kit::ScriptOutcome outcome;
    if (!simulator) {
        outcome.verdict = kit::ScriptOutcome::Error;
        outcome.message = "the emulator is not running";
    } else {
        std::vector<kit::ScriptCommand> commands;
        std::string error;
        if (!kit::parseScript(script ? script : "", commands, error, simulator->scriptExtension())) {
            outcome.verdict = kit::ScriptOutcome::Error;
            outcome.line = std::atoi(error.c_str());
            const size_t colon = error.find(": ");
            outcome.message = colon == std::string::npos ? error : error.substr(colon + 2);
        } else {
            for (const kit::ScriptCommand& c : commands) {
                if (const char* name = file_command(c)) {
                    outcome.verdict = kit::ScriptOutcome::Error;
                    outcome.line = c.line;
                    outcome.message = std::string(name) + " needs files, which a page does not have: run it with "
                                                          "screen-emulator --test";
                    break;
                }
            }
            if (outcome.verdict == kit::ScriptOutcome::Passed) {
                outcome = kit::runScriptTest(simulator->hal(), commands, kit::ScriptTestSettings{},
                                             simulator->scriptExtension());
            }
        }
    }
    const bool passed = outcome.verdict == kit::ScriptOutcome::Passed;
    result = std::string("{\"passed\":") + (passed ? "true" : "false") +
             ",\"malformed\":" + (outcome.verdict == kit::ScriptOutcome::Error ? "true" : "false") + ",\"failures\":[";
    if (!passed) {
        result += "{\"line\":" + std::to_string(outcome.line) + ",\"message\":" + json_string(outcome.message) + "}";
    }
    result += "],\"ticks\":" + std::to_string(outcome.ticks) + "}";
    return result.c_str();
}
