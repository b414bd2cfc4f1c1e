// What a script's "wait until" costs: one check of its condition, as it runs
// once per tick, on the main screen of the whole application (a widget by
// name among its few hundred drawables, by a path, its text, the screen, a
// quantity read back); and headless ticks per second while a test waits on
// the main screen with a measurement running (one frame and one check each).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AppRun.h"
#include "app/InstrumentScriptCommands.h"
#include "kit/SimulatorScript.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"

namespace {

AppStart main_screen()
{
    AppStart start;
    start.options.screen = "main";
    return start;
}

// The condition of a one-line "wait until" script.
kit::Condition condition_of(const std::string& text, const kit::ScriptExtension& extension)
{
    std::vector<kit::ScriptCommand> commands;
    std::string error;
    if (!kit::parseScript("wait until " + text, commands, error, &extension) || commands.size() != 1) return {};
    return commands[0].condition;
}

void check(benchmark::State& st, const char* text)
{
    AppRun run(main_screen());
    run.hal.runFrames(5);
    const kit::ScriptExtension extension = instrument_script_extension();
    const kit::Condition c = condition_of(text, extension);
    long held = 0;
    for (auto _ : st) {
        held += kit::conditionHolds(run.hal, c, nullptr, &extension);
    }
    st.counters["held"] = double(held) / double(st.iterations());
}

void BM_WaitUntilShown(benchmark::State& st) { check(st, "@startButton shown"); }
void BM_WaitUntilHiddenNotThere(benchmark::State& st) { check(st, "@historyPanel shown"); }
void BM_WaitUntilPathText(benchmark::State& st) { check(st, "@codePanel/codeText text \"0/0/0\""); }
void BM_WaitUntilTextPattern(benchmark::State& st) { check(st, "@startButton text ~\"^Stop\""); }
void BM_WaitUntilScreen(benchmark::State& st) { check(st, "screen settings"); }
void BM_WaitUntilQuantity(benchmark::State& st) { check(st, "quantity battery 20"); }

// One headless tick with a measurement running and a wait's check of a text
// that never comes: the speed of a long test waiting on the main screen.
void BM_HeadlessTickWhileWaiting(benchmark::State& st)
{
    AppRun run(main_screen());
    run.hal.runFrames(5);
    result_history.reserve(1 << 16);
    settings.test_type = test_online_continuous;
    device_command = command_start_test;
    const kit::ScriptExtension extension = instrument_script_extension();
    const kit::Condition c = condition_of("@codePanel/codeText text \"never\"", extension);
    for (auto _ : st) {
        kit::conditionHolds(run.hal, c, nullptr, &extension);
        run.hal.runFrame();
    }
    st.SetItemsProcessed(int64_t(st.iterations()));  // items: ticks
}

}  // namespace

BENCHMARK(BM_WaitUntilShown);
BENCHMARK(BM_WaitUntilHiddenNotThere);
BENCHMARK(BM_WaitUntilPathText);
BENCHMARK(BM_WaitUntilTextPattern);
BENCHMARK(BM_WaitUntilScreen);
BENCHMARK(BM_WaitUntilQuantity);
// A fixed number of ticks, so that the reserved history is never outgrown.
BENCHMARK(BM_HeadlessTickWhileWaiting)->Iterations(30000);
