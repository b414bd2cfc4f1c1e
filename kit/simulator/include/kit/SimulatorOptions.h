#pragma once
// The command-line options that every program built on the kit understands.
#include <string>

namespace kit {

struct SimulatorOptions {
    bool headless = false;
    long ticks =
        -1;  // frames to run after the first frame and the script; -1: until the window closes (headless: none)
    std::string script;      // input script to run first
    std::string screenshot;  // PNG written at the end
    bool dumpTree = false;   // widget tree as JSON lines on standard output at the end
    int zoom = 1;            // window scale (1 or 2 ...)
    bool help = false;
    bool version = false;  // --version: the program prints its version and ends
};

enum class OptionsResult { Ok, Help, Version, Error };

// Parses argv[1..argc-1]. On Error, `error` holds a one-line message.
OptionsResult parseSimulatorOptions(int argc, const char* const* argv, SimulatorOptions& options, std::string& error);
// The text of --help.
const char* simulatorUsage();

}  // namespace kit
