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
class ScriptExtension;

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
    const std::string& programName() const { return program_; }

    // Commands of the program's own that the input script may use (see
    // SimulatorScript.h); null for none. Set before run().
    void setScriptExtension(ScriptExtension* extension) { extension_ = extension; }

    // Opens the display and runs until the window closes (or the ticks and
    // script of a headless run are done). Returns the exit code: 0, or 2 for
    // a bad script or a display that cannot be opened.
    int run(Application& app);

private:
    std::string program_;
    SimulatorOptions options_;
    std::unique_ptr<HAL> hal_;
    ScriptExtension* extension_ = nullptr;
    bool finished_ = false;
    int exitCode_ = 0;
};

} // namespace kit
