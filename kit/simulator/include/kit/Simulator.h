#pragma once
// The simulator front end of a program built on the kit: parses the command
// line (handed over unchanged, UTF-8), creates the display (the window over
// the platform's back end, or memory with --headless), runs the optional
// script, the frames, and writes the requested screenshot and tree dump.
//
//   kit::Simulator sim(argc, argv);        // creates the display
//   if (sim.finished()) return sim.exitCode();
//   ... install resources, create the application ...
//   return sim.run(app);
//
// A platform that calls each frame itself (a browser) uses the three steps
// of run() instead: start(app), then stepFrame() once per callback until it
// returns false, then finish().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/SimulatorOptions.h"
#include "kit/SimulatorScript.h"
#include "kit/hal/HAL.h"
#include "kit/hal/WindowKeys.h"

namespace kit {

class Application;
class VideoRecorder;
class WindowHAL;

class Simulator {
public:
    Simulator(int argc, const char* const* argv, int16_t width = 1024, int16_t height = 600);
    // With a display that the program made itself (a web page's canvas)
    // instead of a window or memory; it is driven by start(), stepFrame() and finish().
    Simulator(int argc, const char* const* argv, std::unique_ptr<HAL> display);
    ~Simulator();

    // True when the program should end now (--help, a bad option, no display):
    // the message is already printed; return exitCode().
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }
    const SimulatorOptions& options() const { return options_; }
    HAL& hal() { return *hal_; }
    // The window, null when headless.
    WindowHAL* window() { return window_; }

    // Script commands of the application (set before run/start).
    void setScriptExtension(ScriptExtension extension) { extension_ = std::move(extension); }
    // The application's script commands, null when it has none.
    const ScriptExtension* scriptExtension() const { return extension_.parse ? &extension_ : nullptr; }
    // Keys of the window that the kit does not use (set before run/start).
    void setKeyHandler(std::function<bool(WindowKey key, bool shift)> handler);

    // The application's time per tick in milliseconds (default 20): a video
    // recording's clock. Set before run/start.
    void setTickLength(double ms) { tickMs_ = ms; }
    // F5 in the window: starts a video recording into
    // recording-YYYYMMDD-HHMMSS.<format of --record-video, else webp> in the
    // current folder, or stops the one running; prints the path.
    void toggleVideoRecording();
    bool isRecordingVideo() const;

    // Opens the display and runs until the window closes (or the ticks and
    // script of a headless run are done). Returns the exit code: 0, or 2 for
    // a bad script, a display that cannot be opened or an unwritable file.
    int run(Application& app);

    // run() in steps. start: reads the script, opens the display, runs the
    // first frame and the script; false when the program must end (return
    // finish()). stepFrame: one frame of the remaining run; false when the
    // run is over. finish: the screenshot and tree dump; the exit code.
    bool start(Application& app);
    bool stepFrame();
    int finish();

    // --test PATH...: the program runs test scripts instead of its display.
    bool testing() const { return !options_.tests.empty(); }
    // Runs them, each in a new process of this program with `defaults` (the
    // application's options of every test) before its "# start:" options;
    // returns the exit code (TestRunner.h).
    int runTests(const std::vector<std::string>& defaults);

private:
    // Parses the options; false (with the message printed) when the program must end.
    bool parseOptions(int argc, const char* const* argv);
    // Ends the run after the script: the outcome into --test-result's file,
    // or a failure's message on standard error; sets the exit code.
    void endScript(const ScriptOutcome& outcome);
    // Starts recording the display as `settings` ask; false with a one-line reason.
    bool startVideo(const VideoSettings& settings, std::string& error);
    // Ends the recording; false (with the message printed) when it failed.
    bool stopVideo(bool announce);

    std::string program_;
    SimulatorOptions options_;
    std::unique_ptr<HAL> hal_;
    WindowHAL* window_ = nullptr;
    ScriptExtension extension_;
    Application* app_ = nullptr;
    std::unique_ptr<VideoRecorder> video_;
    double tickMs_ = 20.0;
    bool videoLost_ = false;  // the recording of --record-video failed
    long ticksLeft_ = -1;     // frames still to run after the script; -1: until the window closes
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace kit
