#pragma once
// screen-emulator --test PATH...: runs test scripts, each in a process of its
// own on a fresh application (the program started again with --headless,
// the application's default test options, the options of the script's
// "# start:" line, --script FILE and --test-result), several at once. Prints
// one line per test and "N passed, N failed"; writes the JUnit and HTML
// reports. Exit code 0 all passed, 1 a test failed, 2 a script is malformed
// (or a path, a report folder, a process start fails).
#include <string>
#include <vector>

#include "kit/SimulatorOptions.h"
#include "kit/SimulatorScript.h"

namespace kit {

// One test of a run and what it came to.
struct TestResult {
    std::string name;    // the file name without ".test"
    std::string path;    // as found
    std::string script;  // its text
    std::string outputDir;
    ScriptOutcome outcome;
    std::string log;  // what the test's process wrote (for an error)
    long milliseconds = 0;
};

// The test files of `paths`: files as given, folders searched (with their
// subfolders) for *.test, sorted. False with the reason for a path that
// does not exist or a folder without tests.
bool collectTests(const std::vector<std::string>& paths, std::vector<std::string>& files, std::string& error);

// The words of the script's "# start:" line (none without one).
std::vector<std::string> startOptionsOf(const std::string& script);

// The outcome as the file --test-result writes, and back. `readOutcome`
// returns false for a file that is not one.
std::string outcomeText(const ScriptOutcome& outcome);
bool readOutcome(const std::string& text, ScriptOutcome& outcome);

// The whole run; `program` is the path of the running program and
// `defaults` the application's options of every test (a fixed clock).
int runTests(const SimulatorOptions& options, const std::string& program, const std::vector<std::string>& defaults);

}  // namespace kit
