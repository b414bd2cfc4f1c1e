// The full redraw (the whole display invalidated and drawn, no tick) of the
// states that the browser edition's benchmark measures in the page
// (page_bench.js runs this program and the page in one run and gives the
// page's time as a multiple of this one). Each state is reached as the page
// reaches it: the start options, the first frame, then the script.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AppRun.h"
#include "app/StartUp.h"
#include "kit/SimulatorScript.h"
#include "model/TimeOfDay.h"

namespace {

struct PageState {
    const char* name;
    const char* screen;
    int language;
    const char* script;
};

// The same states, start options and scripts as page_bench.js.
constexpr PageState page_states[] = {
    {"main_result", "main", 0, "wait 5\ntap 803 570\nwait 105\n"},
    {"settings_de", "settings", 3, "wait 5\n"},
    {"keyboard_ru", "main", 7, "wait 5\ntap 100 19\nwait 2\n"},
};

int32_t fixed_clock() { return 1797413400; }

void full_redraw(benchmark::State& s, const PageState& p)
{
    AppStart start;
    start.settings.language = p.language;
    start.options.screen = p.screen;
    start.clock = fixed_clock;
    AppRun run(start);
    run.hal.runFrame();
    std::vector<kit::ScriptCommand> commands;
    std::string error;
    if (!kit::parseScript(p.script, commands, error) || !kit::runScript(run.hal, commands, error)) {
        s.SkipWithError(("the state's script failed: " + error).c_str());
        return;
    }
    for (auto _ : s) run.full_redraw();
}

const bool registered = [] {
    for (const PageState& p : page_states) {
        benchmark::RegisterBenchmark((std::string("FullRedraw/") + p.name).c_str(), full_redraw, p)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
