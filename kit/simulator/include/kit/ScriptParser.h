#pragma once
// The script language of the simulator, parsed: a pure function from the
// text of a script to its list of commands. Nothing here runs a frame.
//
// One command a line; '#' at the start of a word starts a comment (so
// "@codeText#2" is a name with an index, not a comment).
//   tap X Y | tap @NAME      press, one frame, release, one frame
//   press X Y | press @NAME  press, one frame
//   drag X1 Y1 X2 Y2 [STEPS] press, STEPS moves (default 10), release; a frame after each
//   drag @NAME DX DY [STEPS] the same from the widget's centre by DX DY
//   move X Y | move @NAME    the pressed touch moves, one frame
//   release                  release, one frame
//   key CODE                 key event (0..255), one frame
//   text UNIT                one typed UTF-16 unit (32..65535, decimal), one frame
//   edit backspace|enter|escape   an editing key of typed text, one frame
//   wait TICKS               run TICKS frames
//   wait until CONDITION [within TICKS]   run frames until the condition
//                            holds (checked before each frame; default
//                            within 3000); at the limit the test fails
//   expect CONDITION         the condition must hold now
//   shot FILE.png            save the display
//   dump FILE                write the widget tree as JSON lines ("-": standard output)
// Conditions:
//   @NAME text "TEXT"        the widget's text as shown, wildcards filled in
//                            (UTF-8; \n, \", \\ escapes)
//   @NAME text ~"REGEX"      the text matches the pattern (ECMAScript, anywhere)
//   @NAME shown | hidden     shown: visible, under visible parents
//   @NAME colour R G B       the colour of its text or box (0..255 each)
//   @NAME text-id N          the id of the text it shows (the same in every language)
//   screen NAME              the screen shown, by the application's names
//   shot FILE.png [max-diff-pixels N] [threshold T] [mask @NAME ...]
//                            (expect only) the display against a reference
//   anything else the application's extension accepts (quantity NAME VALUE)
// Widget names: @NAME the shown widget of that name (the topmost when several
// are shown), @A/B/NAME one under shown ancestors named A then B (any depth
// between), @NAME#N the N-th shown one in drawing order (from 1).
// Input commands of one frame (press, move, release, key, text, edit) can
// share a line, joined by ';'.
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace kit {

// A widget named in a script.
struct WidgetRef {
    std::vector<std::string> path;  // ancestors' names, then the widget's own
    int index = 0;                  // 0: the topmost shown; N: the N-th shown in drawing order
    std::string text;               // as written, without '@'
};

// What an expectation or a wait checks.
struct Condition {
    enum Kind { Text, TextMatches, TextId, Shown, Hidden, Colour, Screen, Shot, Extra } kind = Shown;
    WidgetRef widget;                           // text, shown, hidden, colour
    std::string value;                          // text, pattern, screen name, shot file
    int rgb[3] = {};                            // colour
    long textId = 0;                            // text-id: the id of its text in the text database
    long maxDiffPixels = 0;                     // shot: pixels that may differ
    int threshold = 0;                          // shot: a channel difference up to this counts as equal (0..255)
    std::vector<WidgetRef> masks;               // shot: widgets whose areas are not compared
    std::vector<std::string> words;             // extra: the application's condition, its name first
    std::shared_ptr<const std::regex> pattern;  // text ~"...": compiled once
};

struct ScriptCommand {
    enum Kind { Tap, Press, Drag, Move, Release, Key, Text, Edit, Wait, Shot, Dump, Extra, Expect, WaitUntil } kind;
    int line;  // 1-based line in the script
    long args[5] = {};
    int argCount = 0;
    std::string path;                // shot, dump: the file; edit: the key's name
    bool frameAfter = true;          // false: the next command's input joins this frame
    std::vector<std::string> words;  // extra: the command and its arguments
    bool byName = false;             // tap, press, move, drag: at the centre of `target`
    WidgetRef target;
    Condition condition;  // expect, wait until (args[0]: the ticks of `within`)
};

constexpr long DEFAULT_WAIT_UNTIL_TICKS = 3000;  // one minute of 20 ms ticks

// Commands and conditions that an application adds to its scripts. Every
// function gets the words (the command's or condition's name first).
struct ScriptExtension {
    // True when the words are a well-formed command of the application.
    // False with a reason in `error` for a malformed one, with `error` left
    // empty for a command the application does not have either.
    std::function<bool(const std::vector<std::string>& words, std::string& error)> parse;
    // Runs a command that `parse` accepted; false with a reason on failure.
    std::function<bool(const std::vector<std::string>& words, std::string& error)> run;
    // Conditions of the application ("quantity NAME VALUE"), as `parse`.
    std::function<bool(const std::vector<std::string>& words, std::string& error)> parseCondition;
    // Whether a condition that parseCondition accepted holds now; `seen`
    // gets what was seen.
    std::function<bool(const std::vector<std::string>& words, std::string& seen)> checkCondition;
    // The names of the application's screens, and the one shown now.
    std::vector<std::string> screenNames;
    std::function<const char*()> currentScreen;
};

// Parses a whole script; on the first malformed line returns false with
// "LINE: reason" in `error`. Nothing is skipped silently.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error,
                 const ScriptExtension* extension = nullptr);

}  // namespace kit
