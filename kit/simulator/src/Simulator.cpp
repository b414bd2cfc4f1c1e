#include "kit/Simulator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "kit/Application.h"
#include "kit/ChildProcess.h"
#include "kit/FileOpen.h"
#include "kit/PngFile.h"
#include "kit/TestRunner.h"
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
            endScript(ScriptOutcome{ScriptOutcome::Error, 0, "cannot read the script", {}, {}, 0});
            return false;
        }
        if (!parseScript(text, commands, error, extension)) {
            // "LINE: reason"
            const size_t colon = error.find(": ");
            endScript(ScriptOutcome{ScriptOutcome::Error,
                                    std::atoi(error.c_str()),
                                    colon == std::string::npos ? error : error.substr(colon + 2),
                                    {},
                                    {},
                                    0});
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
    ScriptTestSettings settings;
    const size_t slash = options_.script.find_last_of("/\\");
    if (slash != std::string::npos) settings.scriptDir = options_.script.substr(0, slash);
    settings.outputDir = options_.testOutput;
    const char* ci = std::getenv("CI");
    settings.ci = options_.ci || (ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0);
    settings.updateShots = options_.updateShots;
    const ScriptOutcome outcome = runScriptTest(*hal_, commands, settings, extension);
    if (!options_.testResult.empty() || outcome.verdict != ScriptOutcome::Passed) {
        endScript(outcome);
        return false;
    }
    for (const std::string& note : outcome.notes) std::fprintf(stderr, "%s\n", note.c_str());
    ticksLeft_ = options_.ticks;
    if (ticksLeft_ < 0 && options_.headless) ticksLeft_ = 0;  // headless: the first frame and the script only
    return true;
}

void Simulator::endScript(const ScriptOutcome& outcome)
{
    finished_ = true;
    exitCode_ = outcome.verdict == ScriptOutcome::Passed ? 0 : outcome.verdict == ScriptOutcome::Failed ? 1 : 2;
    if (!options_.testResult.empty()) {
        // A test of a --test run: the runner reads the outcome and reports it.
        if (!writeWholeFile(options_.testResult, outcomeText(outcome))) {
            std::fprintf(stderr, "cannot write %s\n", options_.testResult.c_str());
            exitCode_ = 2;
        }
        return;
    }
    if (outcome.line > 0) {
        std::fprintf(stderr, "%s:%d: %s\n", options_.script.c_str(), outcome.line, outcome.message.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", options_.script.c_str(), outcome.message.c_str());
    }
    for (const std::string& a : outcome.attachments) std::fprintf(stderr, "  picture: %s\n", a.c_str());
}

int Simulator::runTests(const std::vector<std::string>& defaults)
{
    finished_ = true;
    exitCode_ = kit::runTests(options_, ownProgramPath(program_.c_str()), defaults);
    return exitCode_;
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
