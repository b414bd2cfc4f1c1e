#pragma once
// The program starting copies of itself: each test of a --test run runs in a
// process of its own (the application keeps its state in global records, so
// two tests never share a process). One source file per platform.
#include <string>
#include <vector>

namespace kit {

struct ChildProcess {
    long long handle = 0;  // the process id (POSIX) or handle (Windows)
};

// The path of the running program, for starting it again.
std::string ownProgramPath(const char* argv0);

// Starts `args` (the program first) with standard output and error written
// to `logPath`. False with a one-line reason.
bool startChild(const std::vector<std::string>& args, const std::string& logPath, ChildProcess& child,
                std::string& error);

// Waits until one of `running` ends; returns its index (-1 on failure) and
// its exit code (-1 when it did not end by itself, e.g. a crash).
int waitForAnyChild(const std::vector<ChildProcess>& running, int& exitCode);

}  // namespace kit
