#include "kit/Simulator.h"

#include <cstdio>
#include <iostream>

#include "kit/Application.h"
#include "kit/FileOpen.h"
#include "kit/PngFile.h"
#include "kit/TreeDump.h"
#include "kit/hal/HALHeadless.h"
#include "kit/hal/WindowFactory.h"
#include "kit/hal/WindowHAL.h"

namespace kit {

bool Simulator::parseOptions(int argc, const char* const* argv)
{
    const char* program = argc > 0 && argv[0] ? argv[0] : "simulator";
    program_ = program;
    std::string error;
    switch (parseSimulatorOptions(argc, argv, options_, error)) {
    case OptionsResult::Help:
        std::printf("Usage: %s [options]\n%s", program, simulatorUsage());
        finished_ = true;
        exitCode_ = 0;
        return false;
    case OptionsResult::Version:  // the program knows its version and prints it
        finished_ = true;
        exitCode_ = 0;
        return false;
    case OptionsResult::Error:
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        finished_ = true;
        exitCode_ = 2;
        return false;
    case OptionsResult::Ok: break;
    }
    return true;
}

Simulator::Simulator(int argc, const char* const* argv, std::unique_ptr<HAL> display)
{
    if (!parseOptions(argc, argv)) return;
    hal_ = std::move(display);
}

Simulator::Simulator(int argc, const char* const* argv, int16_t width, int16_t height)
{
    if (!parseOptions(argc, argv)) return;
    const char* program = program_.c_str();
    if (!options_.headless) {
        if (!windowBackendAvailable()) {
            std::fprintf(stderr, "%s: this build has no window display; run it with --headless\n", program);
            finished_ = true;
            exitCode_ = 2;
            return;
        }
        std::unique_ptr<WindowBackend> backend(kit_create_window_backend());
        if (!backend) {
            std::fprintf(stderr, "%s: cannot create the window display; run it with --headless\n", program);
            finished_ = true;
            exitCode_ = 2;
            return;
        }
        auto window = std::make_unique<WindowHAL>(width, height, std::move(backend));
        window->setZoom(options_.zoom);
        window_ = window.get();
        hal_ = std::move(window);
    } else {
        hal_ = std::make_unique<HALHeadless>(width, height);
    }
}

Simulator::~Simulator() = default;

void Simulator::setKeyHandler(std::function<bool(WindowKey key, bool shift)> handler)
{
    if (window_) window_->setKeyHandler(std::move(handler));
}

int Simulator::run(Application& app)
{
    if (!start(app)) return finish();
    while (stepFrame()) {
    }
    return finish();
}

bool Simulator::start(Application& app)
{
    if (finished_) return false;
    app_ = &app;
    std::vector<ScriptCommand> commands;
    std::string error;
    const ScriptExtension* extension = extension_.parse ? &extension_ : nullptr;
    if (!options_.script.empty()) {
        std::string text;
        if (!readWholeFile(options_.script, text)) {
            std::fprintf(stderr, "%s: cannot read the script\n", options_.script.c_str());
            finished_ = true;
            exitCode_ = 2;
            return false;
        }
        if (!parseScript(text, commands, error, extension)) {
            std::fprintf(stderr, "%s:%s\n", options_.script.c_str(), error.c_str());
            finished_ = true;
            exitCode_ = 2;
            return false;
        }
    }
    hal_->setApplication(app);
    if (!hal_->initialize(error)) {
        std::fprintf(stderr, "%s: %s; run it with --headless, or under xvfb-run to see the window\n", program_.c_str(),
                     error.c_str());
        finished_ = true;
        exitCode_ = 2;
        return false;
    }
    // The first frame builds the first screen before anything else happens.
    hal_->runFrame();
    if (!runScript(*hal_, commands, error, extension)) {
        std::fprintf(stderr, "%s:%s\n", options_.script.c_str(), error.c_str());
        finished_ = true;
        exitCode_ = 2;
        return false;
    }
    ticksLeft_ = options_.ticks;
    if (ticksLeft_ < 0 && options_.headless) ticksLeft_ = 0;  // headless: the first frame and the script only
    return true;
}

bool Simulator::stepFrame()
{
    if (finished_ || ticksLeft_ == 0) return false;
    if (!hal_->runFrame()) return false;
    if (ticksLeft_ > 0) --ticksLeft_;
    return ticksLeft_ != 0;
}

int Simulator::finish()
{
    if (finished_) return exitCode_;
    finished_ = true;
    std::string error;
    if (!options_.screenshot.empty() && !saveScreenshot(hal_->frameBuffer(), options_.screenshot, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        exitCode_ = 2;
        return exitCode_;
    }
    if (options_.dumpTree && app_) {
        if (const Screen* s = app_->getCurrentScreen()) dumpTree(*s, std::cout);
        std::cout.flush();
    }
    exitCode_ = 0;
    return exitCode_;
}

}  // namespace kit
