/*
 * Turns live input, stamped with application ticks, into a text script. Events of one tick gather
 * in a pending line; the first event of a later tick closes it, which appends it to the body with
 * a wait before it where ticks lie between. A press alone on its line is held back one step
 * further, since the next line may make it a tap. Stopping flushes both stages and returns header
 * and body as one string. The functions at the end build the replay's shell command.
 */
#include "kit/hal/InputRecorder.h"

namespace kit {

namespace {

std::string point(const char* command, int16_t x, int16_t y)
{
    return std::string(command) + " " + std::to_string(x) + " " + std::to_string(y);
}

const char* editKeyName(EditKey key)
{
    switch (key) {
    case EditKey::Backspace: return "backspace";
    case EditKey::Enter: return "enter";
    case EditKey::Escape: break;
    }
    return "escape";
}

}  // namespace

void InputRecorder::start(long tick, const std::string& replayCommand)
{
    recording_ = true;
    pressed_ = false;  // a touch held from before is not in the script: nor are its moves and release
    line_.clear();
    heldPress_.clear();
    cursor_ = 1;  // the replay's first frame runs before the script
    body_.clear();
    header_ = "# Input recorded in the window, replayed headless with\n#   " + replayCommand +
              "\n# Times are application ticks; the recording started after tick " + std::to_string(tick) + ".\n";
    // start() leaves this flag alone, and the input methods set it even while no recording runs.
    if (inputSeen_) {
        header_ += "# The window had input before the recording started, which the replay lacks.\n";
    }
}

// The cursor is the tick the script has reached. With it at 1, a line for tick 10 gets "wait 9"
// first; a line for tick 11 right after needs no wait, as callers move the cursor past the tick
// each line uses.
void InputRecorder::writeLine(long tick, const std::string& line)
{
    if (tick > cursor_) {
        body_ += "wait " + std::to_string(tick - cursor_) + "\n";
        cursor_ = tick;
    }
    body_ += line;
    body_ += '\n';
}

void InputRecorder::closeLine()
{
    if (line_.empty()) return;
    std::string line;
    for (const std::string& command : line_) {
        line += (line.empty() ? "" : "; ") + command;
    }
    const bool lonePress = line_.size() == 1 && line_[0].compare(0, 6, "press ") == 0;
    const bool loneRelease = line_.size() == 1 && line_[0] == "release";
    line_.clear();
    // A press at tick 40 and a lone release at 41 become one "tap", which takes both ticks, so the
    // cursor goes to 42. With the release at 42 the press is written by itself, then "wait 1" and
    // "release".
    if (!heldPress_.empty()) {
        if (loneRelease && lineTick_ == heldTick_ + 1) {
            // Dropping the five letters of "press" keeps the space and the coordinates: "press 10
            // 20" gives "tap 10 20".
            writeLine(heldTick_, "tap" + heldPress_.substr(5));
            cursor_ = heldTick_ + 2;
            heldPress_.clear();
            return;
        }
        writeLine(heldTick_, heldPress_);
        cursor_ = heldTick_ + 1;
        heldPress_.clear();
    }
    if (lonePress) {
        heldPress_ = line;
        heldTick_ = lineTick_;
        return;
    }
    writeLine(lineTick_, line);
    cursor_ = lineTick_ + 1;
}

void InputRecorder::add(long tick, const std::string& command, bool isMove)
{
    if (!line_.empty() && tick == lineTick_) {
        // Moves in a row within one tick reach the application as the last of them.
        if (isMove && lastIsMove_) {
            line_.back() = command;
        } else {
            line_.push_back(command);
        }
    } else {
        closeLine();
        line_.push_back(command);
        lineTick_ = tick;
    }
    lastIsMove_ = isMove;
}

void InputRecorder::touchDown(long tick, int16_t x, int16_t y)
{
    inputSeen_ = true;
    if (!recording_) return;
    pressed_ = true;
    add(tick, point("press", x, y));
}

void InputRecorder::touchMove(long tick, int16_t x, int16_t y)
{
    inputSeen_ = true;
    // Without a press in this recording, a move or release would have nothing to belong to in the
    // replay.
    if (!recording_ || !pressed_) return;
    add(tick, point("move", x, y), true);
}

void InputRecorder::touchUp(long tick)
{
    inputSeen_ = true;
    if (!recording_ || !pressed_) return;
    pressed_ = false;
    add(tick, "release");
}

void InputRecorder::key(long tick, uint8_t code)
{
    inputSeen_ = true;
    if (!recording_) return;
    add(tick, "key " + std::to_string(code));
}

void InputRecorder::text(long tick, Unicode unit)
{
    inputSeen_ = true;
    if (!recording_) return;
    add(tick, "text " + std::to_string(unsigned(unit)));
}

void InputRecorder::editKey(long tick, EditKey key)
{
    inputSeen_ = true;
    if (!recording_) return;
    add(tick, std::string("edit ") + editKeyName(key));
}

void InputRecorder::command(long tick, const std::string& line)
{
    inputSeen_ = true;
    if (!recording_) return;
    add(tick, line);
}

std::string InputRecorder::stop(long tick)
{
    if (!recording_) return "";
    closeLine();
    // closeLine() may just have moved a final press into the held place, so it has to be written
    // here or it would be lost.
    if (!heldPress_.empty()) {
        writeLine(heldTick_, heldPress_);
        cursor_ = heldTick_ + 1;
        heldPress_.clear();
    }
    // The closing wait makes the replay last as long as the recording did after its last input.
    if (tick > cursor_) {
        body_ += "wait " + std::to_string(tick - cursor_) + "\n";
        cursor_ = tick;
    }
    recording_ = false;
    std::string script = header_ + body_;
    script += "# " + std::to_string(cursor_) + " ticks in all\n";
    body_.clear();
    return script;
}

std::string shellQuoted(const std::string& word)
{
    // An empty word needs quotes too, or the shell would drop the argument.
    bool plain = !word.empty();
    for (const char c : word) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        std::string("-_./=:,+").find(c) != std::string::npos;
        plain = plain && ok;
    }
    if (plain) return word;
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped
            // quote added and the quoting reopened: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string replayCommandLine(const std::string& program, const std::string& options, const std::string& scriptPath)
{
    std::string line = shellQuoted(program) + " --headless";
    // The options go in as they are, since they may be several words; the caller quotes them where
    // needed.
    if (!options.empty()) line += " " + options;
    return line + " --script " + shellQuoted(scriptPath);
}

}  // namespace kit
