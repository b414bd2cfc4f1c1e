#pragma once
// The simulator front end of a program built on the kit: parses the command
// line (handed over unchanged), creates the display (window, or memory with
// --headless), runs the optional script, the frames, and writes the requested
// screenshot and tree dump.
//
//   kit::Simulator sim(argc, argv);        // creates the display
//   if (sim.finished()) return sim.exitCode();
//   ... install resources, create the application ...
//   return sim.run(app);
#include <memory>
#include <string>

#include "kit/SimulatorOptions.h"
#include "kit/hal/HAL.h"

namespace kit {

class Application;

class Simulator {
public:
    Simulator(int argc, const char* const* argv, int16_t width = 1024, int16_t height = 600);
    ~Simulator();

    // True when the program should end now (--help, a bad option, no display):
    // the message is already printed; return exitCode().
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }
    const SimulatorOptions& options() const { return options_; }
    HAL& hal() { return *hal_; }

    // Opens the display and runs until the window closes (or the ticks and
    // script of a headless run are done). Returns the exit code: 0, or 2 for
    // a bad script or a display that cannot be opened.
    int run(Application& app);

    // What run() does before the script: opens the display and runs the
    // first frame, which builds the first screen. A display whose frames are
    // driven from outside (a web page) starts here and then runs its frames
    // itself. On failure returns false with a one-line reason in `error`.
    bool start(Application& app, std::string& error);

private:
    std::string program_;
    SimulatorOptions options_;
    std::unique_ptr<HAL> hal_;
    bool finished_ = false;
    int exitCode_ = 0;
};

} // namespace kit
