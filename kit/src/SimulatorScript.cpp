/*
 * Turns a text with one command per line into ScriptCommand records and plays them on a HAL as
 * touches, keys, waits and captures. parseScript checks words, argument counts and ranges, so
 * runScript can narrow the numbers without checking them again. runScript then works frame by
 * frame: input is queued first and takes effect in the runFrame call that follows. Both return
 * false with a message that begins with the script's line number.
 */
#include "kit/SimulatorScript.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "kit/Application.h"
#include "kit/TreeDump.h"
#include "kit/hal/HAL.h"

namespace kit {

namespace {

// One row of the command table. minArgs and maxArgs bound the numeric arguments; with takesPath
// set, parseScript ignores both and wants exactly one word, the file name.
struct CommandSpec {
    const char* name;
    ScriptCommand::Kind kind;
    int minArgs;
    int maxArgs;
    bool takesPath;
};

// maxArgs must not exceed the room in ScriptCommand::args, because parseScript stores up to that
// many numbers there.
constexpr CommandSpec SPECS[] = {
    {"tap", ScriptCommand::Tap, 2, 2, false},     {"press", ScriptCommand::Press, 2, 2, false},
    {"drag", ScriptCommand::Drag, 4, 5, false},   {"release", ScriptCommand::Release, 0, 0, false},
    {"key", ScriptCommand::Key, 1, 1, false},     {"wait", ScriptCommand::Wait, 1, 1, false},
    {"shot", ScriptCommand::Shot, 0, 0, true},    {"dump", ScriptCommand::Dump, 0, 0, true},
};

// Accepts a decimal number only when strtol consumes the whole word: "12" and "-5" pass, "12x" and
// "-" stop at a leftover character. errno is cleared first because strtol sets it on overflow but
// never resets it.
bool parseNumber(const std::string& s, long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// Checks the range of each argument of a parsed command.
bool checkRanges(const ScriptCommand& c, std::string& why) {
    auto inRange = [&](int i, long lo, long hi, const char* what) {
        if (c.args[i] < lo || c.args[i] > hi) {
            why = std::string(what) + " must be " + std::to_string(lo) + ".." + std::to_string(hi);
            return false;
        }
        return true;
    };
    switch (c.kind) {
    case ScriptCommand::Tap:
    case ScriptCommand::Press:
        return inRange(0, -32768, 32767, "X") && inRange(1, -32768, 32767, "Y");
    case ScriptCommand::Drag:
        for (int i = 0; i < 4; ++i) {
            if (!inRange(i, -32768, 32767, "a coordinate")) return false;
        }
        // STEPS is optional, so args[4] is judged only when it was given. Its lower bound of 1
        // keeps runScript from dividing by zero.
        return c.argCount < 5 || inRange(4, 1, 10000, "STEPS");
    case ScriptCommand::Key:
        return inRange(0, 0, 255, "CODE");
    case ScriptCommand::Wait:
        return inRange(0, 0, 100000000L, "TICKS");
    default:
        return true;
    }
}

} // namespace

// Appends to commands without clearing it. On failure, the commands from the lines before the bad
// one stay in the vector.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The comment is cut off before the words are split, so a file name can hold neither '#'
        // nor spaces.
        const size_t hash = raw.find('#');
        const std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::istringstream words(line);
        std::vector<std::string> tok;
        for (std::string w; words >> w;) tok.push_back(w);
        if (tok.empty()) continue;
        const CommandSpec* def = nullptr;
        for (const CommandSpec& s : SPECS) {
            if (tok[0] == s.name) def = &s;
        }
        const std::string where = std::to_string(lineNo) + ": ";
        if (!def) {
            error = where + "unknown command '" + tok[0] + "'";
            return false;
        }
        ScriptCommand c{};
        c.kind = def->kind;
        c.line = lineNo;
        const int given = int(tok.size()) - 1;
        if (def->takesPath) {
            if (given != 1) {
                error = where + tok[0] + " needs one file name";
                return false;
            }
            c.path = tok[1];
        } else {
            if (given < def->minArgs || given > def->maxArgs) {
                error = where + tok[0] + " takes " + std::to_string(def->minArgs) +
                        (def->maxArgs != def->minArgs ? " or " + std::to_string(def->maxArgs) : std::string()) +
                        " numbers, not " + std::to_string(given);
                return false;
            }
            for (int i = 0; i < given; ++i) {
                if (!parseNumber(tok[size_t(i) + 1], c.args[i])) {
                    error = where + "'" + tok[size_t(i) + 1] + "' is not a whole number";
                    return false;
                }
            }
            c.argCount = given;
            std::string why;
            if (!checkRanges(c, why)) {
                error = where + tok[0] + ": " + why;
                return false;
            }
        }
        commands.push_back(c);
    }
    return true;
}

// A quit request ends the script early and still returns true; false comes only from a Shot or
// Dump that failed.
bool runScript(HAL& hal, const std::vector<ScriptCommand>& commands, std::string& error) {
    for (const ScriptCommand& c : commands) {
        if (hal.quitRequested()) return true;
        const auto x = [&](int i) { return int16_t(c.args[i]); };
        switch (c.kind) {
        case ScriptCommand::Tap:
            // Press and release get a frame each, so the application sees the touch held for one
            // frame.
            hal.queueTouchDown(x(0), x(1));
            hal.runFrame();
            hal.queueTouchUp();
            hal.runFrame();
            break;
        case ScriptCommand::Press:
            // The touch stays down until a Release, or until the next touch-down, which queues the
            // missing release itself.
            hal.queueTouchDown(x(0), x(1));
            hal.runFrame();
            break;
        case ScriptCommand::Drag: {
            const int steps = c.argCount == 5 ? int(c.args[4]) : 10;
            hal.queueTouchDown(x(0), x(1));
            hal.runFrame();
            for (int i = 1; i <= steps; ++i) {
                // Multiplying before dividing makes the last step land exactly on the end point:
                // from 0,0 to 100,50 in 4 steps, the first move goes to 25,12 and the fourth to
                // 100,50.
                hal.queueTouchMove(int16_t(c.args[0] + (c.args[2] - c.args[0]) * i / steps),
                                   int16_t(c.args[1] + (c.args[3] - c.args[1]) * i / steps));
                hal.runFrame();
            }
            hal.queueTouchUp();
            hal.runFrame();
            break;
        }
        case ScriptCommand::Release:
            hal.queueTouchUp();
            hal.runFrame();
            break;
        case ScriptCommand::Key:
            hal.queueKey(uint8_t(c.args[0]));
            hal.runFrame();
            break;
        case ScriptCommand::Wait:
            // parseScript allows no negative count here, which run would take as "until quit".
            hal.run(c.args[0]);
            break;
        case ScriptCommand::Shot: {
            std::string why;
            if (!hal.saveScreenshot(c.path, why)) {
                error = std::to_string(c.line) + ": " + why;
                return false;
            }
            break;
        }
        case ScriptCommand::Dump: {
            Application* app = hal.getApplication();
            const Screen* screen = app ? app->getCurrentScreen() : nullptr;
            if (c.path == "-") {
                if (screen) dumpTree(*screen, std::cout);
                std::cout.flush();
                break;
            }
            // The file is created even when there is no screen, and is then left empty.
            std::ofstream out(c.path, std::ios::binary | std::ios::trunc);
            if (out && screen) dumpTree(*screen, out);
            out.close();
            // Tested after close, since buffered output may fail only when flushed; a failed open
            // ends up here too.
            if (!out) {
                error = std::to_string(c.line) + ": cannot write " + c.path;
                return false;
            }
            break;
        }
        }
    }
    return true;
}

} // namespace kit
