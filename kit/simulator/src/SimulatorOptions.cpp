#include "kit/SimulatorOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {
bool parseLong(const char* s, long min, long max, long& out)
{
    if (!s || !*s) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}
}  // namespace

const char* simulatorUsage()
{
    return "Options:\n"
           "  --headless            run without a window (the display lives in memory)\n"
           "  --ticks N             run N frames, then end (headless default: 1)\n"
           "  --script FILE         run an input script first (tap X Y, press X Y, drag X1 Y1 X2 Y2 [STEPS],\n"
           "                        move X Y, release, key CODE, text UNIT, edit backspace|enter|escape,\n"
           "                        wait TICKS, shot FILE.png, dump FILE; '#' comments; input commands\n"
           "                        joined by ';' on a line share a frame)\n"
           "  --screenshot FILE.png save the display as PNG at the end\n"
           "  --dump-tree           print the widget tree as JSON lines at the end\n"
           "  --zoom N              window scale 1..4 (nearest neighbour)\n"
           "  --help                show this text\n"
           "  --version             print the program's version\n"
           "Window keys: F1 help, F2 flash redrawn areas, F3 zoom (up to what fits the screen),\n"
           "  F4 record the input as a script, F5 save the next frames, F6 performance overlay,\n"
           "  F9 pause, F10 single step, F12 screenshot of the display,\n"
           "  Shift+F12 screenshot of the whole window.\n";
}

OptionsResult parseSimulatorOptions(int argc, const char* const* argv, SimulatorOptions& o, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (!std::strcmp(a, "--headless")) {
            o.headless = true;
        } else if (!std::strcmp(a, "--dump-tree")) {
            o.dumpTree = true;
        } else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            o.help = true;
            return OptionsResult::Help;
        } else if (!std::strcmp(a, "--version")) {
            o.version = true;
            return OptionsResult::Version;
        } else if (!std::strcmp(a, "--ticks")) {
            const char* v = value("a number of frames");
            long n;
            if (!v) return OptionsResult::Error;
            if (!parseLong(v, 0, 100000000L, n)) {
                error = std::string("--ticks needs a number of frames (0 or more), not '") + v + "'";
                return OptionsResult::Error;
            }
            o.ticks = n;
        } else if (!std::strcmp(a, "--zoom")) {
            const char* v = value("a scale 1..4");
            long n;
            if (!v) return OptionsResult::Error;
            if (!parseLong(v, 1, 4, n)) {
                error = std::string("--zoom needs a scale 1..4, not '") + v + "'";
                return OptionsResult::Error;
            }
            o.zoom = int(n);
        } else if (!std::strcmp(a, "--script")) {
            const char* v = value("a file");
            if (!v) return OptionsResult::Error;
            o.script = v;
        } else if (!std::strcmp(a, "--screenshot")) {
            const char* v = value("a file name");
            if (!v) return OptionsResult::Error;
            o.screenshot = v;
        } else {
            error = std::string("unknown option '") + a + "' (--help lists the options)";
            return OptionsResult::Error;
        }
    }
    return OptionsResult::Ok;
}

}  // namespace kit
