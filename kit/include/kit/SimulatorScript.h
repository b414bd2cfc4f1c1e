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
// A program may add commands of its own through a ScriptExtension; they run
// between frames, in their place in the script.
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class HAL;

// Commands that a program adds to the script language.
class ScriptExtension {
public:
    virtual ~ScriptExtension() = default;
    // Whether `command` (the first word of a line) is one of the program's.
    virtual bool handles(const std::string& command) const = 0;
    // Checks a whole command (its words, the name first) while the script is
    // read; false with a one-line reason refuses the script.
    virtual bool check(const std::vector<std::string>& words, std::string& why) const = 0;
    // Runs a checked command between frames; false with a reason stops the script.
    virtual bool run(const std::vector<std::string>& words, std::string& why) = 0;
};

struct ScriptCommand {
    enum Kind { Tap, Press, Drag, Move, Release, Key, Text, Edit, Wait, Shot, Dump, Extension } kind;
    int line;                 // 1-based line in the script
    long args[5] = {};
    int argCount = 0;
    std::string path;         // shot, dump: the file; edit: the key's name
    bool frameAfter = true;   // false: the next command's input joins this frame
    std::vector<std::string> words;  // Extension: the command's words, its name first
};

// Parses a whole script; on the first malformed line returns false with
// "LINE: reason" in `error`. Nothing is skipped silently.
// Commands that `extension` handles are checked by it and kept as Extension.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error,
                 const ScriptExtension* extension = nullptr);

// Runs the commands on `hal` (which drives its application). On a failing
// command (file not writable) returns false with "LINE: reason" in `error`.
bool runScript(HAL& hal, const std::vector<ScriptCommand>& commands, std::string& error,
               ScriptExtension* extension = nullptr);

} // namespace kit
