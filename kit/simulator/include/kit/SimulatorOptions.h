#pragma once
// The command-line options that every program built on the kit understands.
#include <string>
#include <vector>

#include "kit/video/VideoSettings.h"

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
    // Test runs (TestRunner.h).
    std::vector<std::string> tests;  // --test PATH...: test scripts, or folders searched for *.test
    int jobs = 0;                    // -j N: tests at once; 0: one per core
    std::string junit;               // --junit FILE.xml
    std::string report;              // --report DIR: the HTML report
    bool ci = false;                 // --ci (or CI in the environment): a missing reference picture fails
    bool updateShots = false;        // --update-shots: rewrite the reference pictures
    std::string testResult;          // --test-result FILE: run --script as one test, its outcome into FILE
    std::string testOutput;          // --test-output DIR: the failure's pictures of that test
    VideoSettings video;             // --record-video and its --video-* options
    bool version = false;            // --version: the program prints its version and ends
};

enum class OptionsResult { Ok, Help, Version, Error };

// Parses argv[1..argc-1]. On Error, `error` holds a one-line message.
OptionsResult parseSimulatorOptions(int argc, const char* const* argv, SimulatorOptions& options, std::string& error);
// The text of --help.
const char* simulatorUsage();

}  // namespace kit
