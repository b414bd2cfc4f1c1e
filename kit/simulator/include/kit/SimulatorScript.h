#pragma once
// Input scripts: plain text, one command a line, '#' starts a comment.
//   tap X Y                  press, one frame, release, one frame
//   press X Y                press, one frame
//   drag X1 Y1 X2 Y2 [STEPS] press, STEPS moves (default 10), release; a frame after each
//   move X Y                 the pressed touch moves to X Y, one frame
//   release                  release, one frame
//   key CODE                 key event (0..255), one frame
//   text UNIT                one typed UTF-16 unit (32..65535, decimal), one frame
//   edit backspace|enter|escape   an editing key of typed text, one frame
//   wait TICKS               run TICKS frames
//   shot FILE.png            save the display
//   dump FILE                write the widget tree as JSON lines ("-": standard output)
// Input commands of one frame (press, move, release, key, text, edit) can
// share a line, joined by ';': they reach the application in one frame
// ("press 10 20; release" is a touch pressed and released within a frame).
// An application can add commands of its own (ScriptExtension); they run
// at their place in the script and run no frame by themselves.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit {

class HAL;

struct ScriptCommand {
    enum Kind { Tap, Press, Drag, Move, Release, Key, Text, Edit, Wait, Shot, Dump, Extra } kind;
    int line;  // 1-based line in the script
    long args[5] = {};
    int argCount = 0;
    std::string path;                // shot, dump: the file; edit: the key's name
    bool frameAfter = true;          // false: the next command's input joins this frame
    std::vector<std::string> words;  // extra: the command and its arguments
};

// Commands that an application adds to its scripts. Both functions get the
// command's words (the command's name first).
struct ScriptExtension {
    // True when the words are a well-formed command of the application.
    // False with a reason in `error` for a malformed one, with `error` left
    // empty for a command the application does not have either.
    std::function<bool(const std::vector<std::string>& words, std::string& error)> parse;
    // Runs a command that `parse` accepted; false with a reason on failure.
    std::function<bool(const std::vector<std::string>& words, std::string& error)> run;
};

// Parses a whole script; on the first malformed line returns false with
// "LINE: reason" in `error`. Nothing is skipped silently.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error,
                 const ScriptExtension* extension = nullptr);

// Runs the commands on `hal` (which drives its application). On a failing
// command (file not writable) returns false with "LINE: reason" in `error`.
bool runScript(HAL& hal, const std::vector<ScriptCommand>& commands, std::string& error,
               const ScriptExtension* extension = nullptr);

}  // namespace kit
