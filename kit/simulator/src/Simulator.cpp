/*
 * Runs an application on a window, a headless display or a display handed in, as the command line
 * asks. The constructor reads the options and makes the display; start runs the first frame and
 * the script, stepFrame runs one frame at a time, and finish saves what was asked for and gives
 * the exit code. finished_ is the shared stop sign: once it is set, the later calls do no more
 * work and exitCode_ stands. A video recorder can hang on the display as its frame sink during all
 * of this.
 */
#include "kit/Simulator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

#include "kit/Application.h"
#include "kit/ChildProcess.h"
#include "kit/FileOpen.h"
#include "kit/PngFile.h"
#include "kit/TestRunner.h"
#include "kit/ProgramFolder.h"
#include "kit/TreeDump.h"
#include "kit/hal/HALHeadless.h"
#include "kit/hal/ShotNames.h"
#include "kit/hal/WindowFactory.h"
#include "kit/hal/WindowHAL.h"
#include "kit/video/VideoEncoder.h"
#include "kit/video/VideoRecorder.h"

namespace kit {

// False means that the run is over before it began, with finished_ and exitCode_ set: 0 for help
// and version, 2 for an error.
bool Simulator::parseOptions(int argc, const char* const* argv)
{
    const char* program = argc > 0 && argv[0] ? argv[0] : "simulator";
    program_ = program;
    std::string error;
    switch (parseSimulatorOptions(argc, argv, options_, error)) {
    case OptionsResult::Help:
        std::printf("Usage: %s [options]\n%s", program, simulatorUsage());
        std::printf("Video recordings:\n%s", videoUsage());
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
    if (!options_.video.path.empty() && !videoEncodersAvailable()) {
        std::fprintf(stderr, "%s: --record-video: this build has no video encoder (the Linux build records videos)\n",
                     program);
        finished_ = true;
        exitCode_ = 2;
        return false;
    }
    return true;
}

bool Simulator::startVideo(const VideoSettings& settings, std::string& error)
{
    // Kept after a recording stops, so that finish can still ask whether it failed and the next
    // recording can use it again.
    if (!video_) video_ = std::make_unique<VideoRecorder>();
    Picture skin;
    if (settings.skin) {
        const std::string path = window_ ? window_->skinPath() : programFolder(program_) + "resources/landscape.png";
        std::string why;
        if (!readPng(path, skin, why)) {
            error = "--video-skin: " + why;
            return false;
        }
    }
    if (!video_->start(settings, settings.skin ? &skin : nullptr, hal_->frameBuffer(), tickMs_, error)) return false;
    // Attached only after a successful start, so the display does not feed frames to a recorder
    // that could not open its file.
    hal_->setFrameSink(video_.get());
    return true;
}

bool Simulator::stopVideo(bool announce)
{
    // Nothing to stop counts as success, which lets finish and the destructor both call this.
    if (!video_ || !video_->isRecording()) return true;
    std::string error;
    if (!video_->stop(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (announce) {
        std::printf("video saved: %s\n", video_->path().c_str());
        std::fflush(stdout);
    }
    return true;
}

bool Simulator::isRecordingVideo() const { return video_ && video_->isRecording(); }

void Simulator::toggleVideoRecording()
{
    if (isRecordingVideo()) {
        stopVideo(true);
        return;
    }
    // A copy, so that options_.video.path stays as given: finish reads it to tell whether the
    // command line asked for a video.
    VideoSettings settings = options_.video;
    settings.path = unusedPath(timestampedName("recording", std::time(nullptr)), videoExtension(settings.format));
    std::string error;
    if (!startVideo(settings, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    std::printf("recording a video into %s (F5 again: stop)\n", settings.path.c_str());
    std::fflush(stdout);
}

Simulator::Simulator(int argc, const char* const* argv, std::unique_ptr<HAL> display)
{
    // After a refusal hal_ stays empty. That holds because start, stepFrame and finish test
    // finished_ before they use it.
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
        // The callback holds `this`, so the Simulator must not change its address while the window
        // lives.
        if (videoEncodersAvailable()) window->setVideoToggle([this] { toggleVideoRecording(); });
        // hal_ owns the window; window_ only points to it and has to be taken before the move
        // empties `window`.
        window_ = window.get();
        hal_ = std::move(window);
    } else {
        hal_ = std::make_unique<HALHeadless>(width, height);
    }
}

Simulator::~Simulator()
{
    // Ends a recording that finish did not reach. The sink is detached afterwards because the
    // display was given a plain pointer to the recorder, which this object owns.
    stopVideo(window_ != nullptr);
    if (hal_) hal_->setFrameSink(nullptr);
}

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
    // An extension without parse is passed on as none, so its conditions and screen names are then
    // not used either.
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
    // The recording's file is made before the run, so that a bad path stops it.
    if (!options_.video.path.empty() && !startVideo(options_.video, error)) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), error.c_str());
        finished_ = true;
        exitCode_ = 2;
        return false;
    }
    hal_->setApplication(app);
    if (!hal_->initialize(error)) {
        if (video_) video_->cancel();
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
    // The variable counts as set unless it is empty, "false" or "0".
    settings.ci = options_.ci || (ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0);
    settings.updateShots = options_.updateShots;
    // Also called without a script, with an empty list of commands; only a Passed outcome lets the
    // run go on.
    const ScriptOutcome outcome = runScriptTest(*hal_, commands, settings, extension);
    // A test that reports to a file ends here even when it passed; otherwise a passed script is
    // followed by the normal run. The video of a passed test is not cancelled: finish returns
    // early once finished_ is set, so the destructor stops that recording.
    if (!options_.testResult.empty() || outcome.verdict != ScriptOutcome::Passed) {
        if (video_ && outcome.verdict != ScriptOutcome::Passed) video_->cancel();
        endScript(outcome);
        return false;
    }
    for (const std::string& note : outcome.notes) std::fprintf(stderr, "%s\n", note.c_str());
    // A negative number means no limit, since stepFrame counts down only from above 0.
    ticksLeft_ = options_.ticks;
    if (ticksLeft_ < 0 && options_.headless) ticksLeft_ = 0;  // headless: the first frame and the script only
    return true;
}

void Simulator::endScript(const ScriptOutcome& outcome)
{
    finished_ = true;
    // 0 is passed, 1 is a failed check and 2 is any other verdict, the same code as for bad
    // options.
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
    // Set so that a later run or finish on this object does nothing but return the result of the
    // tests.
    finished_ = true;
    exitCode_ = kit::runTests(options_, ownProgramPath(program_.c_str()), defaults);
    return exitCode_;
}

bool Simulator::stepFrame()
{
    // With 3 ticks three frames run, and the third call already returns false because none are
    // left.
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
    // A recording still running ends with the run (a failure during the run has been reported).
    const bool videoWanted = !options_.video.path.empty();
    const bool videoSaved = stopVideo(window_ != nullptr);
    // Only a video asked for on the command line can change the exit code; a recording started by
    // key in the window cannot.
    if (videoWanted && (!videoSaved || !video_ || video_->failed())) videoLost_ = true;
    // A failed screenshot ends the run with 2 at once, before the tree is dumped.
    if (!options_.screenshot.empty() && !saveScreenshot(hal_->frameBuffer(), options_.screenshot, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        exitCode_ = 2;
        return exitCode_;
    }
    if (options_.dumpTree && app_) {
        if (const Screen* s = app_->getCurrentScreen()) dumpTree(*s, std::cout);
        std::cout.flush();
    }
    exitCode_ = videoLost_ ? 2 : 0;
    return exitCode_;
}

}  // namespace kit
