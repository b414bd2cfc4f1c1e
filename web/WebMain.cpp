// screen-emulator in a web page. The page starts the program with the start
// options of its address and the instrument's memory that it kept, then
// drives its frames (kit_web_* calls) and reads back what its controls show.
// A restart is a new instance of the program: the page keeps the memory.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/FrontendHeap.h"
#include "app/StartUp.h"
#include "app/StateKeeper.h"
#include "kit/Simulator.h"
#include "kit/SimulatorScript.h"
#include "kit/hal/BrowserPage.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"
#include "panel/ControlTable.h"
#include "sim/InstrumentQuantities.h"
#include "sim/StateFile.h"
#include "texts/Texts.h"
#include "qrt9_version.h"

namespace {
std::unique_ptr<kit::Simulator> simulator;
FrontendApplication* application = nullptr;
// The page's memory of the instrument, handed over at start, lives in the
// program's own in-memory file system; the page reads it back with qrt9_state.
StateKeeper keeper;
constexpr const char* state_path = "/qrt9.state";
std::string reply;  // the last text handed to the page

// The screens a page can start on and tell apart, in the order of --screen.
struct PageScreen {
    const char* name;
    bool (*shown)(const kit::Screen*);
    void (FrontendApplicationBase::*request)();
};

template <class View>
bool is_view(const kit::Screen* s)
{
    return dynamic_cast<const View*>(s) != nullptr;
}

constexpr PageScreen page_screens[] = {
    {"splash", is_view<SplashView>, &FrontendApplicationBase::goto_splash_screen},
    {"main", is_view<MainView>, &FrontendApplicationBase::goto_main_screen},
    {"wrd6", is_view<WRD6View>, &FrontendApplicationBase::goto_wrd6_screen},
    {"settings", is_view<SettingsView>, &FrontendApplicationBase::goto_settings_screen},
    {"limits", is_view<limitsView>, &FrontendApplicationBase::goto_limits_screen},
    {"diagnostics", is_view<diagnosticsView>, &FrontendApplicationBase::goto_diagnostics_screen},
    {"standby", is_view<standbyView>, &FrontendApplicationBase::goto_standby_screen},
    {"help", is_view<help_main_1View>, &FrontendApplicationBase::goto_help_screen},
};

const PageScreen* current_screen()
{
    const kit::Screen* s = application ? application->getCurrentScreen() : nullptr;
    for (const PageScreen& p : page_screens) {
        if (p.shown(s)) return &p;
    }
    return nullptr;
}

// The start options of the page, one word a line ("--screen\nsettings").
std::vector<std::string> split_lines(const char* text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Parses the page's start options as the command line's; false with the
// one-line message in `reply`.
bool parse_page_options(const std::vector<std::string>& words, StartOptions& options, std::vector<const char*>& rest)
{
    std::vector<const char*> argv{"screen-emulator"};
    for (const std::string& w : words) argv.push_back(w.c_str());
    if (!parse_start_options(int(argv.size()), argv.data(), options, rest, reply)) return false;
    if (rest.size() > 1) {
        reply = std::string("the page takes no option '") + rest[1] + "'";
        return false;
    }
    if (!options.state_file.empty() || options.state_reset) {
        reply = "the page keeps the instrument's memory itself: use Load state";
        return false;
    }
    return true;
}

bool write_memory_file(const char* text)
{
    FILE* f = std::fopen(state_path, "wb");
    if (!f) return false;
    const size_t n = std::strlen(text);
    const bool written = std::fwrite(text, 1, n, f) == n;
    return std::fclose(f) == 0 && written;
}
}  // namespace

// Checks start options without starting: "" when they are right, else the
// one-line message of the wrong one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_check_options(const char* args)
{
    reply.clear();
    StartOptions options;
    std::vector<const char*> rest;
    parse_page_options(split_lines(args), options, rest);
    return reply.c_str();
}

// Checks a kept memory (the text of a --state file): "" when it can be
// loaded, else the one-line reason (foreign, truncated, damaged).
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_check_state(const char* text)
{
    reply.clear();
    StoredInstrument stored;
    read_state_text(text ? text : "", stored, reply);
    return reply.c_str();
}

// Starts the emulator with the command-line options in `args` (one a line)
// and, unless `memory` is empty, the instrument's memory it holds (the text
// of a --state file). Returns "" when it runs, else the one-line message of
// the wrong option or memory. Starts once per instance of the program.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_start(const char* args, const char* memory)
{
    reply.clear();
    if (simulator) {
        reply = "the emulator has started already";
        return reply.c_str();
    }
    const std::vector<std::string> words = split_lines(args);
    StartOptions options;
    std::vector<const char*> rest;
    if (!parse_page_options(words, options, rest)) return reply.c_str();
    if (memory && *memory) {
        if (!write_memory_file(memory)) {
            reply = "the instrument's memory cannot be handed to the program";
            return reply.c_str();
        }
        options.state_file = state_path;
    }
    auto display = std::make_unique<kit::HALBrowser>(1024, 600);
    kit::HALBrowser& hal = *display;
    simulator = std::make_unique<kit::Simulator>(int(rest.size()), rest.data(), std::move(display));
    application = start_screen_emulator(*simulator, options, keeper);
    if (!application) {
        reply = "the instrument's memory cannot be read: Reset instrument starts afresh";
        return reply.c_str();
    }
    if (!simulator->start(*application)) {
        reply = "the page's display cannot be opened";
        return reply.c_str();
    }
    kit::web::attach(hal, *application, simulator->scriptExtension());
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

// Every quantity's value now as the text that "set" takes, as one JSON
// object {"fluid":"clean","battery":"87",...}: what the page's controls show.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_quantities()
{
    reply = "{";
    for (const QuantityInfo& q : instrument_quantities()) {
        if (reply.size() > 1) reply += ",";
        reply += "\"";
        reply += q.name;
        reply += "\":\"";
        reply += quantity_value(q.id).text;  // numbers, dates, times and plain choice names
        reply += "\"";
    }
    reply += "}";
    return reply.c_str();
}

// The instrument's memory now (settings, limits, labels, history) as the
// text of a --state file.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_state()
{
    reply = state_text(settings, result_history);
    return reply.c_str();
}

// The screen shown now (a name of --screen), "" before the first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_screen()
{
    const PageScreen* p = current_screen();
    return p ? p->name : "";
}

// The instrument's language now, as its code.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_language()
{
    return texts::language_code(texts::is_language(settings.language) ? settings.language : 0);
}

// The product variant now: "qrt9" or "wrd6".
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_variant() { return settings.hw_options & hw_wrd6 ? "wrd6" : "qrt9"; }

// Sets the instrument's language at once, as its own language chooser does:
// the setting, the texts, and the screen shown built again in it (between
// frames). Returns "" or the one-line message of a wrong code.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_set_language(const char* code)
{
    reply.clear();
    for (int i = 0; i < texts::language_count; ++i) {
        if (std::strcmp(texts::language_code(i), code ? code : "") != 0) continue;
        settings.language = i;
        texts::set_language(i);
        if (const PageScreen* p = current_screen()) (application->*(p->request))();
        return "";
    }
    reply = std::string("language needs one of en, it, fr, de, cn, pt, es or ru, not '") + (code ? code : "") + "'";
    return reply.c_str();
}

// The program's version (as `--version` prints it), for the page's footer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_version() { return QRT9_VERSION; }
