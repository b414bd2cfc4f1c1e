/*
 * Starts programs as child processes that write to a log file, and collects them as they end.
 * startChild stores the process id as the handle; waitForAnyChild compares the ids the system
 * reports with those handles and returns the index of the match. Under Emscripten both report
 * failure.
 */
#include "kit/ChildProcess.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>
#include <cstring>

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace kit {

std::string ownProgramPath(const char* argv0)
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink adds no terminating zero, so the length comes from n.
    if (n > 0) return std::string(buffer, size_t(n));
#endif
    return argv0 ? argv0 : "";
}

bool startChild(const std::vector<std::string>& args, const std::string& logPath, ChildProcess& child,
                std::string& error)
{
#ifdef __EMSCRIPTEN__
    (void)args;
    (void)logPath;
    (void)child;
    error = "a web page cannot start processes";
    return false;
#else
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the list by this null. The pointers lead into `args`, which
    // must hold at least the program path.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the open: descriptor 2 becomes a copy of 1, so both streams share one write
    // position.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = "cannot start " + args[0] + ": " + std::strerror(rc);
        return false;
    }
    child.handle = pid;
    return true;
#endif
}

int waitForAnyChild(const std::vector<ChildProcess>& running, int& exitCode)
{
#ifdef __EMSCRIPTEN__
    (void)running;
    exitCode = -1;
    return -1;
#else
    for (;;) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            exitCode = -1;
            return -1;
        }
        // A child that isn't in `running` is reaped and the wait goes on.
        for (size_t i = 0; i < running.size(); ++i) {
            if (running[i].handle == pid) {
                // A child ended by a signal gives -1, but with its valid index.
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return int(i);
            }
        }
    }
#endif
}

}  // namespace kit
