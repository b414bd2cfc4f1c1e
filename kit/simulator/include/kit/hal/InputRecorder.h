#pragma once
// Recording of the window's input as an input script that replays it
// headless (--script): every touch, key, typed unit and editing key that the
// window handed to the application, with `wait` lines for the application
// ticks in between. Pure logic: the window hands over each event with the
// tick that takes it in (the ticks run before it, which a paused window does
// not advance), so the script replays the ticks the window really ran.
//
// A replay runs one first frame before the script. The events of one tick
// share a line (joined by ';') and so one frame; a press released in the
// next tick is written as a tap.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/TextInput.h"
#include "kit/Types.h"

namespace kit {

class InputRecorder {
public:
    // Starts a recording at `tick` (ticks run so far). `replayCommand` goes
    // into the header: the command line that replays the script.
    void start(long tick, const std::string& replayCommand);
    bool isRecording() const { return recording_; }

    // The input, recording or not (input before a recording is noted in its header).
    void touchDown(long tick, int16_t x, int16_t y);
    void touchMove(long tick, int16_t x, int16_t y);
    void touchUp(long tick);
    void key(long tick, uint8_t code);
    void text(long tick, Unicode unit);
    void editKey(long tick, EditKey key);
    // A script command given to the application besides the input (a page's
    // control that sets a quantity: "set battery 40"), recording or not.
    void command(long tick, const std::string& line);

    // Ends the recording after `tick` ticks and returns the whole script. A
    // touch still pressed stays pressed in the script, as in the window.
    std::string stop(long tick);

private:
    void add(long tick, const std::string& command, bool isMove = false);
    void closeLine();
    void writeLine(long tick, const std::string& line);

    bool recording_ = false;
    bool inputSeen_ = false;  // any input since the program started
    bool pressed_ = false;    // a recorded press not yet released
    std::string header_;
    std::string body_;
    long cursor_ = 0;  // ticks the replay has run before the next line
    // The line of the latest tick, still open for more events of that tick.
    std::vector<std::string> line_;
    long lineTick_ = 0;
    bool lastIsMove_ = false;
    // A lone press held back: a release in the next tick makes it a tap.
    std::string heldPress_;
    long heldTick_ = 0;
};

// The command that replays a recording: `program`, --headless, the program's
// own `options` (as given, may be empty) and --script `scriptPath` (quoted
// for a POSIX shell where needed).
std::string replayCommandLine(const std::string& program, const std::string& options, const std::string& scriptPath);

// `word` quoted for a POSIX shell when it holds anything but letters,
// digits and -_./=:,+
std::string shellQuoted(const std::string& word);

}  // namespace kit
