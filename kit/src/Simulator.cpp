/*
 * Runs an application as a command line program. The constructor parses the options and creates a
 * window or headless HAL; if that fails or help was requested, it sets finished_ and an exit code,
 * which run() returns at once. Otherwise run() reads the script, starts the HAL, draws a frame,
 * plays the script, runs the ticks and then writes the screenshot and tree dump. Failures print to
 * stderr and give exit code 2.
 */
#include "kit/Simulator.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "kit/Application.h"
#include "kit/SimulatorScript.h"
#include "kit/TreeDump.h"
#include "kit/hal/HALHeadless.h"
#include "kit/hal/WindowFactory.h"

namespace kit {

Simulator::Simulator(int argc, const char* const* argv, int16_t width, int16_t height) {
    // argc may be 0 and argv[0] null, and the messages below still need a name.
    const char* program = argc > 0 && argv[0] ? argv[0] : "simulator";
    program_ = program;
    std::string error;
    switch (parseSimulatorOptions(argc, argv, options_, error)) {
    case OptionsResult::Help:
        std::printf("Usage: %s [options]\n%s", program, simulatorUsage());
        finished_ = true;
        exitCode_ = 0;
        return;
    case OptionsResult::Error:
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        finished_ = true;
        exitCode_ = 2;
        return;
    case OptionsResult::Ok:
        break;
    }
    if (!options_.headless) {
        if (!windowHALAvailable()) {
            std::fprintf(stderr, "%s: this build has no window display; run it with --headless\n", program);
            finished_ = true;
            exitCode_ = 2;
            return;
        }
        hal_.reset(kit_create_window_hal(&options_, width, height));
        if (!hal_) {
            std::fprintf(stderr, "%s: cannot create the window display; run it with --headless\n", program);
            finished_ = true;
            exitCode_ = 2;
            return;
        }
    } else {
        hal_ = std::make_unique<HALHeadless>(width, height);
    }
}

Simulator::~Simulator() = default;

int Simulator::run(Application& app) {
    if (finished_) return exitCode_;
    std::vector<ScriptCommand> commands;
    std::string error;
    // The whole script is parsed before the HAL is initialized, so an unreadable or malformed one
    // ends the run before a frame is drawn.
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read the script\n", options_.script.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (!parseScript(text.str(), commands, error, extension_)) {
            std::fprintf(stderr, "%s:%s\n", options_.script.c_str(), error.c_str());
            return 2;
        }
    }
    hal_->setApplication(app);
    if (!hal_->initialize(error)) {
        std::fprintf(stderr, "%s: %s; run it with --headless, or under xvfb-run to see the window\n",
                     program_.c_str(), error.c_str());
        return 2;
    }
    // The first frame builds the first screen before anything else happens.
    hal_->runFrame();
    if (!runScript(*hal_, commands, error, extension_)) {
        std::fprintf(stderr, "%s:%s\n", options_.script.c_str(), error.c_str());
        return 2;
    }
    long ticks = options_.ticks;
    // With a window, a negative count is passed on to the HAL unchanged.
    if (ticks < 0 && options_.headless) ticks = 0;  // headless: the first frame and the script only
    hal_->run(ticks);
    // Comes after the last tick, so the picture and the tree dump show the final state.
    if (!options_.screenshot.empty() && !hal_->saveScreenshot(options_.screenshot, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options_.dumpTree) {
        if (const Screen* s = app.getCurrentScreen()) dumpTree(*s, std::cout);
        std::cout.flush();
    }
    return 0;
}

} // namespace kit
