// screen-emulator in a web page. The page starts the program with the start
// options of its address and then drives its frames (kit_web_* calls).
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FrontendApplication.h"
#include "app/StartUp.h"
#include "app/StateKeeper.h"
#include "kit/Simulator.h"
#include "kit/hal/BrowserPage.h"
#include "panel/ControlTable.h"
#include "qrt9_version.h"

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

// The program's version (as `--version` prints it), for the page's footer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrt9_version() { return QRT9_VERSION; }
