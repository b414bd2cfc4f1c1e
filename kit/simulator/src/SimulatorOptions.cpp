/*
 * Turns the command line into a SimulatorOptions, one argument at a time, and stops at the first
 * wrong value or at a request for help or version. parseSimulatorOptions drives the loop and
 * offers each argument first to parseTestOption, then to its own names, and last to
 * parseVideoOption. The three share the index `i`: whoever takes an option also steps `i` over its
 * values, so the loop's own increment lands on the next option. Numbers go through parseLong, and
 * the reason for an error is left in `error`.
 */
#include "kit/SimulatorOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {
// Accepts a whole decimal number within min..max, both ends included. On failure `out` keeps its
// former value, so callers must look at the result before they use it.
bool parseLong(const char* s, long min, long max, long& out)
{
    if (!s || !*s) return false;
    // strtol reports overflow only through errno and never clears it, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // `end` must reach the terminator, which turns down trailing text: "12x" stops at 'x'. With no
    // digits at all `end` stays at the start of the text, so "abc" fails by the same test.
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}
// The options of test runs; 1 when `a` is one of them (taken), 0 when not,
// -1 on a wrong value (with the reason in `error`).
int parseTestOption(int argc, const char* const* argv, int& i, SimulatorOptions& o, std::string& error)
{
    // Taken before `i` moves, so messages still name the option after value() has stepped on to
    // its argument.
    const char* a = argv[i];
    // Gives the next argument and moves `i` onto it, or null with `error` set when there is none
    // or it is empty. Callers return -1 on null without adding a message of their own.
    auto value = [&](const char* what) -> const char* {
        if (i + 1 >= argc || !*argv[i + 1]) {
            error = std::string(a) + " needs " + what;
            return nullptr;
        }
        return argv[++i];
    };
    // Takes paths up to the next argument that starts with '-', so "--test a b --ci" yields a and
    // b and leaves --ci for the next round. The paths of a repeated --test add up.
    if (!std::strcmp(a, "--test")) {
        while (i + 1 < argc && std::strncmp(argv[i + 1], "-", 1) != 0) o.tests.emplace_back(argv[++i]);
        if (o.tests.empty()) {
            error = "--test needs test scripts or folders of them (*.test)";
            return -1;
        }
        // Test runs imply headless, whether or not --headless is given too.
        o.headless = true;
    } else if (!std::strcmp(a, "-j") || !std::strcmp(a, "--jobs") || !std::strncmp(a, "-j", 2)) {
        // The number may be attached or separate: "-j8" reads "8" from a + 2, while "-j 8" and
        // "--jobs 8" fetch the next argument. The prefix test above claims whatever begins with
        // "-j", so "-jx" ends as a wrong number here and not as an unknown option.
        const char* v = a[1] == 'j' && a[2] ? a + 2 : value("a number of tests at once");
        long n;
        if (!v) return -1;
        if (!parseLong(v, 1, 64, n)) {
            error = std::string(a) + " needs a number of tests at once 1..64, not '" + v + "'";
            return -1;
        }
        o.jobs = int(n);
    } else if (!std::strcmp(a, "--junit")) {
        const char* v = value("a file name");
        if (!v) return -1;
        o.junit = v;
    } else if (!std::strcmp(a, "--report")) {
        const char* v = value("a folder");
        if (!v) return -1;
        o.report = v;
    } else if (!std::strcmp(a, "--ci")) {
        o.ci = true;
    } else if (!std::strcmp(a, "--update-shots")) {
        o.updateShots = true;
    } else if (!std::strcmp(a, "--test-result")) {
        const char* v = value("a file name");
        if (!v) return -1;
        o.testResult = v;
    } else if (!std::strcmp(a, "--test-output")) {
        const char* v = value("a folder");
        if (!v) return -1;
        o.testOutput = v;
    } else {
        return 0;
    }
    return 1;
}
}  // namespace

// A string literal joined from its pieces, so the caller must not free it. The ranges and defaults
// are plain text: a changed limit in the parsing code, such as 1..4 for --zoom, has to be changed
// here as well.
const char* simulatorUsage()
{
    return "Options:\n"
           "  --headless            run without a window (the display lives in memory)\n"
           "  --ticks N             run N frames, then end (headless default: 1)\n"
           "  --script FILE         run an input script first (tap X Y|@NAME, press X Y|@NAME, drag X1 Y1 X2 Y2\n"
           "                        [STEPS], drag @NAME DX DY [STEPS], move X Y|@NAME, release, key CODE,\n"
           "                        text UNIT, edit backspace|enter|escape, wait TICKS, wait until CONDITION\n"
           "                        [within TICKS], expect CONDITION, shot FILE.png, dump FILE; '#' comments;\n"
           "                        input commands joined by ';' on a line share a frame). Conditions:\n"
           "                        @NAME text \"TEXT\"|~\"REGEX\", @NAME shown|hidden, @NAME colour R G B,\n"
           "                        screen NAME, shot FILE.png [max-diff-pixels N] [threshold T] [mask @NAME...]\n"
           "  --screenshot FILE.png save the display as PNG at the end\n"
           "  --dump-tree           print the widget tree as JSON lines at the end\n"
           "  --zoom N              window scale 1..4 (nearest neighbour)\n"
           "  --test PATH...        run test scripts (files, or folders searched for *.test), each on a\n"
           "                        fresh instrument with the options of its '# start:' line; exit code\n"
           "                        0 all passed, 1 a test failed, 2 a script is malformed\n"
           "  -j N                  with --test: N tests at once (default: one per core)\n"
           "  --junit FILE.xml      with --test: a JUnit report\n"
           "  --report DIR          with --test: an HTML report with the pictures of each failure\n"
           "  --ci                  a missing reference picture fails (also when CI is set)\n"
           "  --update-shots        rewrite the reference pictures of 'expect shot'\n"
           "  --help                show this text\n"
           "  --version             print the program's version\n"
           "Window keys: F1 help, F2 flash redrawn areas, F3 zoom (up to what fits the screen),\n"
           "  F4 record the input as a script, F5 record a video (Shift+F5: save the next frames),\n"
           "  F6 performance overlay, F9 pause, F10 single step, F12 screenshot of the display,\n"
           "  Shift+F12 screenshot of the whole window.\n";
}

// Fields of `o` are written as their options are met, so after an Error, Help or Version result it
// holds what came before that point. When an option with a single value is repeated, the last one
// wins.
OptionsResult parseSimulatorOptions(int argc, const char* const* argv, SimulatorOptions& o, std::string& error)
{
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Unlike its namesake in parseTestOption, this one lets an empty argument through:
        // parseLong then refuses it for --ticks and --zoom, while --script and --screenshot store
        // it as it is.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        // Zero means "not mine" and goes on to the names below; 1 needs no more work, and -1 has
        // already filled `error`.
        if (const int taken = parseTestOption(argc, argv, i, o, error)) {
            if (taken < 0) return OptionsResult::Error;
        } else if (!std::strcmp(a, "--headless")) {
            o.headless = true;
        } else if (!std::strcmp(a, "--dump-tree")) {
            o.dumpTree = true;
        } else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            o.help = true;
            // Returns at once, so later arguments are not checked: "--help --bogus" gives Help,
            // but "--bogus --help" gives Error.
            return OptionsResult::Help;
        } else if (!std::strcmp(a, "--version")) {
            o.version = true;
            return OptionsResult::Version;
        } else if (!std::strcmp(a, "--ticks")) {
            const char* v = value("a number of frames");
            long n;
            if (!v) return OptionsResult::Error;
            // 0 is a valid count here. The upper limit also fits a 32-bit long, so the range check
            // works the same where long is that small.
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
            // parseVideoOption follows the same 1, 0, -1 convention, and its 0 leads to the
            // unknown option message.
            o.screenshot = v;
        } else if (const int video = parseVideoOption(argc, argv, i, o.video, error)) {
            // The video recording's options.
            if (video < 0) return OptionsResult::Error;
        } else {
            error = std::string("unknown option '") + a + "' (--help lists the options)";
            return OptionsResult::Error;
        }
    }
    return OptionsResult::Ok;
}

}  // namespace kit
