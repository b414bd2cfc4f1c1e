/*
 * Reads input scripts and plays them. parseScript() cuts the text into lines and each line at ';',
 * and parseCommand() matches every part against SPECS or the caller's extension and checks its
 * arguments. The result is one flat list in script order. runScript() walks that list, queues
 * touches, keys and text on the HAL and runs frames so that they are handled. Errors start with
 * the line number and a colon, ready for the caller to put the file name in front.
 */
#include "kit/SimulatorScript.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <iostream>
#include <sstream>

#include "kit/Application.h"
#include "kit/FileOpen.h"
#include "kit/PngFile.h"
#include "kit/TextInput.h"
#include "kit/TreeDump.h"
#include "kit/hal/HAL.h"

namespace kit {

namespace {

// minArgs and maxArgs count numbers and are checked when takesPath is false. With takesPath the
// command needs exactly one word, which for edit is a key name rather than a file.
struct CommandSpec {
    const char* name;
    ScriptCommand::Kind kind;
    int minArgs;
    int maxArgs;
    bool takesPath;
};

constexpr CommandSpec SPECS[] = {
    {"tap", ScriptCommand::Tap, 2, 2, false},   {"press", ScriptCommand::Press, 2, 2, false},
    {"drag", ScriptCommand::Drag, 4, 5, false}, {"release", ScriptCommand::Release, 0, 0, false},
    {"move", ScriptCommand::Move, 2, 2, false}, {"key", ScriptCommand::Key, 1, 1, false},
    {"text", ScriptCommand::Text, 1, 1, false}, {"edit", ScriptCommand::Edit, 0, 0, true},
    {"wait", ScriptCommand::Wait, 1, 1, false}, {"shot", ScriptCommand::Shot, 0, 0, true},
    {"dump", ScriptCommand::Dump, 0, 0, true},
};

// The editing keys of typed text by their names in scripts.
constexpr const char* EDIT_KEY_NAMES[] = {"backspace", "enter", "escape"};
// Paired with EDIT_KEY_NAMES by index, so both lists must keep the same order and length.
constexpr EditKey EDIT_KEYS[] = {EditKey::Backspace, EditKey::Enter, EditKey::Escape};

// The whole string must be a decimal number that fits a long. out is written even when the result
// is false, so use it after success only.
bool parseNumber(const std::string& s, long& out)
{
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// Checks the range of each argument of a parsed command.
bool checkRanges(const ScriptCommand& c, std::string& why)
{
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
    // These are the limits of int16_t, to which runScript() narrows coordinates; the CODE limits
    // below do the same for uint8_t.
    case ScriptCommand::Move: return inRange(0, -32768, 32767, "X") && inRange(1, -32768, 32767, "Y");
    case ScriptCommand::Drag:
        for (int i = 0; i < 4; ++i) {
            if (!inRange(i, -32768, 32767, "a coordinate")) return false;
        }
        // STEPS must be at least 1 because runScript() divides by it. It is checked only when
        // given.
        return c.argCount < 5 || inRange(4, 1, 10000, "STEPS");
    case ScriptCommand::Key: return inRange(0, 0, 255, "CODE");
    case ScriptCommand::Text: return inRange(0, 32, 65535, "UNIT");
    case ScriptCommand::Wait: return inRange(0, 0, 100000000L, "TICKS");
    default: return true;
    }
}

}  // namespace

namespace {

// Whether a command queues one input event and runs one frame, so that
// several of them can share a frame on one line.
bool isSingleInput(ScriptCommand::Kind kind)
{
    switch (kind) {
    case ScriptCommand::Press:
    case ScriptCommand::Move:
    case ScriptCommand::Release:
    case ScriptCommand::Key:
    case ScriptCommand::Text:
    case ScriptCommand::Edit: return true;
    default: return false;
    }
}

// One command of a line (no comment, no ';'). False with the reason in
// `error` (without the line number); `empty` when the text holds no command.
bool parseCommand(const std::string& text, ScriptCommand& c, bool& empty, std::string& error,
                  const ScriptExtension* extension)
{
    std::istringstream words(text);
    std::vector<std::string> tok;
    // Words are split at whitespace and quotes have no meaning, so a file name with a space counts
    // as two words and is refused.
    for (std::string w; words >> w;) tok.push_back(w);
    empty = tok.empty();
    if (empty) return true;
    const CommandSpec* def = nullptr;
    for (const CommandSpec& s : SPECS) {
        if (tok[0] == s.name) def = &s;
    }
    if (!def) {
        // The extension is asked just for words missing from SPECS, so it cannot replace a
        // built-in command. If its parse function returns false and leaves error empty, the
        // command is reported as unknown; a message it sets is passed on instead.
        if (extension && extension->parse) {
            if (extension->parse(tok, error)) {
                c.kind = ScriptCommand::Extra;
                c.words = tok;
                return true;
            }
            if (!error.empty()) return false;
        }
        error = "unknown command '" + tok[0] + "'";
        return false;
    }
    c.kind = def->kind;
    const int given = int(tok.size()) - 1;
    if (def->takesPath) {
        if (given != 1) {
            error = tok[0] + (c.kind == ScriptCommand::Edit ? " needs one key name" : " needs one file name");
            return false;
        }
        c.path = tok[1];
        if (c.kind == ScriptCommand::Edit) {
            bool known = false;
            for (size_t k = 0; k < std::size(EDIT_KEY_NAMES); ++k) {
                if (c.path == EDIT_KEY_NAMES[k]) {
                    // The key is stored as a number, which runScript() casts back to EditKey, so
                    // names are not looked up again during play.
                    c.args[0] = long(EDIT_KEYS[k]);
                    known = true;
                }
            }
            if (!known) {
                error = "edit needs backspace, enter or escape, not '" + c.path + "'";
                return false;
            }
        }
        return true;
    }
    if (given < def->minArgs || given > def->maxArgs) {
        error = tok[0] + " takes " + std::to_string(def->minArgs) +
                (def->maxArgs != def->minArgs ? " or " + std::to_string(def->maxArgs) : std::string()) +
                " numbers, not " + std::to_string(given);
        return false;
    }
    for (int i = 0; i < given; ++i) {
        if (!parseNumber(tok[size_t(i) + 1], c.args[i])) {
            error = "'" + tok[size_t(i) + 1] + "' is not a whole number";
            return false;
        }
    }
    c.argCount = given;
    std::string why;
    if (!checkRanges(c, why)) {
        error = tok[0] + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

// Commands are appended line by line, so after an error the list still holds those of the lines
// before it.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error,
                 const ScriptExtension* extension)
{
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline removes the '\n' but leaves the '\r' of Windows line ends.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A '#' starts a comment wherever it stands, even inside a file name: "shot a#1.png" is
        // read as "shot a".
        const size_t hash = raw.find('#');
        const std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        const std::string where = std::to_string(lineNo) + ": ";
        // Commands joined by ';' share one frame.
        std::vector<ScriptCommand> joined;
        size_t from = 0;
        // Takes one part per pass. Blank lines and a ';' at the end of a line are fine, since the
        // last part may be empty; an empty part before a ';' is an error, as in "press 1
        // 2;;release".
        for (;;) {
            const size_t semicolon = line.find(';', from);
            const std::string part =
                line.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
            ScriptCommand c{};
            c.line = lineNo;
            bool empty = false;
            std::string why;
            if (!parseCommand(part, c, empty, why, extension)) {
                error = where + why;
                return false;
            }
            if (!empty) joined.push_back(c);
            if (semicolon == std::string::npos) break;
            if (empty) {
                error = where + "an empty command before ';'";
                return false;
            }
            from = semicolon + 1;
        }
        // In a joined line the last command alone runs a frame: "press 5 5; release" queues both
        // events and then runs one. A line with a single command keeps the frameAfter it was
        // created with.
        if (joined.size() > 1) {
            for (ScriptCommand& c : joined) {
                if (!isSingleInput(c.kind)) {
                    error = where + "only press, move, release, key, text and edit can share a frame (';')";
                    return false;
                }
                c.frameAfter = false;
            }
            joined.back().frameAfter = true;
        }
        commands.insert(commands.end(), joined.begin(), joined.end());
    }
    return true;
}

bool runScript(HAL& hal, const std::vector<ScriptCommand>& commands, std::string& error,
               const ScriptExtension* extension)
{
    for (const ScriptCommand& c : commands) {
        // A quit request ends the script as a success. It is checked between commands, so a drag
        // that has begun still goes through all its steps.
        if (hal.quitRequested()) return true;
        const auto x = [&](int i) { return int16_t(c.args[i]); };
        switch (c.kind) {
        case ScriptCommand::Tap:
            hal.queueTouchDown(x(0), x(1));
            // The press and the release get a frame each, so the application handles the touch
            // before it ends.
            hal.runFrame();
            hal.queueTouchUp();
            hal.runFrame();
            break;
        case ScriptCommand::Press:
            hal.queueTouchDown(x(0), x(1));
            if (c.frameAfter) hal.runFrame();
            break;
        case ScriptCommand::Drag: {
            const int steps = c.argCount == 5 ? int(c.args[4]) : 10;
            hal.queueTouchDown(x(0), x(1));
            hal.runFrame();
            for (int i = 1; i <= steps; ++i) {
                // Multiplying before dividing spreads the rounding, and the last step lands
                // exactly on the end point. From 10 to 20 in 4 steps X takes 12, 15, 17 and 20.
                // With the ranges checked in parsing, the product stays below 656 million and fits
                // a 32-bit long.
                hal.queueTouchMove(int16_t(c.args[0] + (c.args[2] - c.args[0]) * i / steps),
                                   int16_t(c.args[1] + (c.args[3] - c.args[1]) * i / steps));
                hal.runFrame();
            }
            hal.queueTouchUp();
            hal.runFrame();
            break;
        }
        case ScriptCommand::Move:
            hal.queueTouchMove(x(0), x(1));
            if (c.frameAfter) hal.runFrame();
            break;
        case ScriptCommand::Release:
            hal.queueTouchUp();
            if (c.frameAfter) hal.runFrame();
            break;
        case ScriptCommand::Key:
            hal.queueKey(uint8_t(c.args[0]));
            if (c.frameAfter) hal.runFrame();
            break;
        case ScriptCommand::Text:
            hal.queueText(Unicode(c.args[0]));
            if (c.frameAfter) hal.runFrame();
            break;
        case ScriptCommand::Edit:
            hal.queueEditKey(EditKey(c.args[0]));
            if (c.frameAfter) hal.runFrame();
            break;
        case ScriptCommand::Wait: hal.run(c.args[0]); break;
        case ScriptCommand::Shot: {
            std::string why;
            // Saves the frame buffer as the last frame left it; input queued since then does not
            // show.
            if (!saveScreenshot(hal.frameBuffer(), c.path, why)) {
                error = std::to_string(c.line) + ": " + why;
                return false;
            }
            break;
        }
        case ScriptCommand::Extra: {
            std::string why;
            // The extension passed here must be able to run what the one given to parseScript()
            // accepted. Without a run function the command fails, and an empty reason is replaced
            // by the command's name.
            if (!extension || !extension->run || !extension->run(c.words, why)) {
                error = std::to_string(c.line) + ": " + (why.empty() ? c.words[0] + " failed" : why);
                return false;
            }
            break;
        }
        case ScriptCommand::Dump: {
            Application* app = hal.getApplication();
            const Screen* screen = app ? app->getCurrentScreen() : nullptr;
            // "-" prints to standard output and no file is written. Without an application or a
            // current screen the dump is empty, and for a file name an empty text is still handed
            // to writeWholeFile().
            if (c.path == "-") {
                if (screen) dumpTree(*screen, std::cout);
                std::cout.flush();
                break;
            }
            std::ostringstream tree;
            if (screen) dumpTree(*screen, tree);
            if (!writeWholeFile(c.path, tree.str())) {
                error = std::to_string(c.line) + ": cannot write " + c.path;
                return false;
            }
            break;
        }
        }
    }
    return true;
}

}  // namespace kit
