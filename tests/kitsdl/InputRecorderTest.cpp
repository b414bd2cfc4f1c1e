// Recording the window's input as a script: the lines and waits it writes,
// and a round trip (the window's events recorded with F4, the script
// replayed headless) that must reach the application at the same ticks.
#include "kit/hal/InputRecorder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/Application.h"
#include "kit/SimulatorScript.h"
#include "kit/hal/HALHeadless.h"
#include "kit/hal/HALSDL2.h"

namespace {

// The script's lines without the comments.
std::vector<std::string> commandsOf(const std::string& script)
{
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with '#' are dropped, so the header and the tick total
        // can be worded differently without upsetting the expected lists.
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

using Lines = std::vector<std::string>;

// The waits follow from one count: the replay runs one frame before the script, `wait n` adds n,
// and each line of input adds one more, a tap two. An event recorded at tick t must come out when
// exactly t ticks have run, and a last wait fills up to the stop tick if any are left.
TEST(InputRecorder, WritesEventsWithTheWaitsBetweenThem)
{
    using R = kit::InputRecorder;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each one gets
        // the recorder already started.
        void (*events)(R&);
        long stopTick;
        Lines expected;
    } cases[] = {
        {"a press and release in the next tick is a tap; the replay's first frame counts",
         [](R& r) {
             // 1 first frame + 9 waited = 10 at the press; the tap's two frames bring it to 12,
             // and 8 more reach the stop at 20.
             r.touchDown(10, 5, 6);
             r.touchUp(11);
         },
         20,
         {"wait 9", "tap 5 6", "wait 8"}},
        {"a longer press",
         [](R& r) {
             // A press at tick 1 needs no wait, as the replay's first frame has already run. Its
             // own frame makes 2, and two waited ones bring the release to 4.
             r.touchDown(1, 5, 6);
             r.touchUp(4);
         },
         4,
         {"press 5 6", "wait 2", "release"}},
        {"moves of one tick collapse to the last; a touch without a press records nothing",
         [](R& r) {
             // The first two calls come with no press before them, so the script opens with the
             // wait for the press at 3. The press frame leads straight to the move at 4; after
             // that frame the count is 5, hence `wait 1` before the move at 6.
             r.touchMove(2, 1, 1);
             r.touchUp(2);
             r.touchDown(3, 10, 10);
             r.touchMove(4, 20, 10);
             r.touchMove(4, 30, 10);
             r.touchMove(6, 40, 10);
             r.touchUp(7);
         },
         7,
         {"wait 2", "press 10 10", "move 30 10", "wait 1", "move 40 10", "release"}},
        {"press and release in one tick share a frame",
         [](R& r) {
             // Both events share one line and so one frame: 5 becomes 6, and three waited frames
             // reach the key at 9.
             r.touchDown(5, 1, 2);
             r.touchUp(5);
             r.key(9, 3);
         },
         12,
         {"wait 4", "press 1 2; release", "wait 3", "key 3", "wait 2"}},
        {"keys, typed units and editing keys: one line, one frame per tick",
         [](R& r) {
             // Units are written as decimal code values, 0x0416 as 1046, which keeps the script
             // plain ASCII. Events of one tick keep their order on the line.
             r.text(2, u'Q');
             r.text(2, u'\u0416');
             r.editKey(2, kit::EditKey::Backspace);
             r.editKey(3, kit::EditKey::Enter);
             r.editKey(8, kit::EditKey::Escape);
             r.key(9, 7);
         },
         9,
         {"wait 1", "text 81; text 1046; edit backspace", "edit enter", "wait 4", "edit escape", "key 7"}},
        {"a touch still held at the stop stays pressed",
         [](R& r) {
             // No release is made up at the stop: the move's frame ends at 5 and one wait reaches
             // 6.
             r.touchDown(3, 7, 8);
             r.touchMove(4, 9, 9);
         },
         6,
         {"wait 2", "press 7 8", "move 9 9", "wait 1"}},
    };
    for (const Case& c : cases) {
        R recorder;
        recorder.start(1, "replay");
        c.events(recorder);
        const std::string script = recorder.stop(c.stopTick);
        EXPECT_EQ(commandsOf(script), c.expected) << c.what << "\n" << script;
        EXPECT_FALSE(recorder.isRecording());
        // Every line is one the script reader takes.
        std::vector<kit::ScriptCommand> parsed;
        std::string error;
        EXPECT_TRUE(kit::parseScript(script, parsed, error)) << c.what << ": " << error;
    }
}

// A page's control that sets a quantity while recording: its script command
// joins the input of its tick, and a lone press it follows is no tap.
TEST(InputRecorder, RecordsCommandsBesideTheInput)
{
    kit::InputRecorder recorder;
    recorder.command(1, "set battery 10");  // before the recording: not in it
    recorder.start(1, "replay");
    recorder.touchDown(3, 5, 6);
    recorder.command(3, "set battery 40");
    recorder.touchUp(4);
    recorder.command(9, "set fluid dirty");
    // Ticks in the replay: 1 + 2 = 3 for the press and the battery, 4 for the release, 5 + 4 = 9
    // for the fluid, 10 + 2 = 12 at the stop.
    EXPECT_EQ(commandsOf(recorder.stop(12)),
              Lines({"wait 2", "press 5 6; set battery 40", "release", "wait 4", "set fluid dirty", "wait 2"}));
}

TEST(InputRecorder, HeaderGivesTheReplayAndNotesEarlierInput)
{
    kit::InputRecorder recorder;
    recorder.touchDown(2, 1, 1);  // before the recording, held into it
    recorder.start(5, "prog --headless --script r.txt");
    recorder.touchMove(6, 3, 3);
    recorder.touchUp(7);
    const std::string script = recorder.stop(9);
    EXPECT_NE(script.find("#   prog --headless --script r.txt\n"), std::string::npos) << script;
    EXPECT_NE(script.find("input before the recording"), std::string::npos) << script;
    // The move and the release belong to a press that the script does not hold, so they are left
    // out too. The wait counts from the program's start and not from the recording's start at 5: 1
    // + 8 = 9.
    EXPECT_EQ(commandsOf(script), Lines({"wait 8"}));
    EXPECT_NE(script.find("# 9 ticks in all"), std::string::npos) << script;

    recorder.start(9, "again");
    EXPECT_EQ(commandsOf(recorder.stop(12)), Lines({"wait 11"}));  // each recording starts afresh
    EXPECT_EQ(recorder.stop(13), "");                              // not recording: nothing
}

TEST(InputRecorder, ReplayCommandLine)
{
    // The options go in as they are given, since they are several arguments already; the program
    // and file names are quoted where they need it.
    EXPECT_EQ(kit::replayCommandLine("/b/screen-emulator", "--screen main --clock 5", "rec.txt"),
              "/b/screen-emulator --headless --screen main --clock 5 --script rec.txt");
    // A quote inside single quotes is written by closing them, adding an escaped quote and opening
    // them again. Empty options leave no double space.
    EXPECT_EQ(kit::replayCommandLine("/my dir/prog", "", "it's.txt"),
              "'/my dir/prog' --headless --script 'it'\\''s.txt'");
    EXPECT_EQ(kit::shellQuoted(""), "''");
}

// Logs what reaches the application, with the tick that took it in.
class TickLog : public kit::Application {
public:
    void handleClickEvent(const kit::ClickEvent& e) override
    {
        add(std::string(e.getType() == kit::ClickEvent::PRESSED ? "press " : "release ") + std::to_string(e.getX()) +
            "," + std::to_string(e.getY()));
    }
    void handleDragEvent(const kit::DragEvent& e) override
    {
        add("drag " + std::to_string(e.getNewX()) + "," + std::to_string(e.getNewY()));
    }
    void handleKeyEvent(uint8_t code) override { add("key " + std::to_string(code)); }
    void handleTextInput(kit::Unicode unit) override { add("text " + std::to_string(unsigned(unit))); }
    void handleEditKey(kit::EditKey key) override { add("edit " + std::to_string(int(key))); }
    // Counting here makes each log entry carry the number of ticks finished before the input
    // arrived, the same count the recorder's waits are built on.
    void handleTickEvent() override { ++ticks; }

    void add(const std::string& what) { log.push_back(std::to_string(ticks) + ": " + what); }
    std::vector<std::string> log;
    long ticks = 0;
};

void push(const SDL_Event& e)
{
    // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a local copy
    // will do.
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

SDL_Event keyDown(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of the SDL_Event union, so the coordinates
    // must go into the one that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(InputRecorderWindow, RecordingReplaysToTheSameTicks)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // mkdtemp replaces the X's in place, so this must be a writable array; afterwards it holds the
    // directory's name for chdir and the removal at the end.
    char pattern[] = "/tmp/kit-recorder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char oldDir[4096] = {};
    ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
    ASSERT_EQ(chdir(pattern), 0);

    TickLog window;
    std::string printed;
    {
        // The inner scope destroys the HAL before SDL_Quit is called.
        kit::HALSDL2 hal(64, 48);
        hal.setApplication(window);
        hal.setVSyncInterval(1);
        hal.setReplayOptions("--language de");
        hal.runFrame();  // as the program runs its first frame before anything else
        hal.run(3);
        // Capturing begins just before F4, so that the message about the recording's start is the
        // first text captured.
        testing::internal::CaptureStdout();
        push(keyDown(SDLK_F4));
        hal.runFrame();
        hal.run(2);
        push(mouse(SDL_MOUSEBUTTONDOWN, 10, 12));
        push(mouse(SDL_MOUSEBUTTONUP, 10, 12));  // a click within one frame
        hal.run(4);
        push(mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
        hal.runFrame();
        // Two motions before one frame: only the last position, 30,6, is expected in the log, at
        // tick 12.
        push(mouse(SDL_MOUSEMOTION, 20, 5));
        push(mouse(SDL_MOUSEMOTION, 30, 6));
        hal.runFrame();
        push(mouse(SDL_MOUSEMOTION, 40, 7));
        hal.runFrame();
        push(mouse(SDL_MOUSEBUTTONUP, 40, 7));
        hal.run(3);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, "Q", sizeof text.text.text);
        push(text);
        push(keyDown(SDLK_3));
        push(keyDown(SDLK_RETURN));
        hal.run(5);
        push(keyDown(SDLK_F9));  // paused: the ticks stand still, input waits for the step
        hal.run(4);
        push(mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
        push(mouse(SDL_MOUSEBUTTONUP, 1, 1));
        hal.run(3);
        // 22 ticks have run when the pause begins. The single step takes in the waiting click at
        // 22 and ends at 23, where the count stays until F4 stops the recording.
        push(keyDown(SDLK_F10));
        hal.run(3);
        push(keyDown(SDLK_F4));
        hal.runFrame();
        printed = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(hal.isRecording());
        EXPECT_EQ(window.ticks, hal.tickCount());
    }
    SDL_Quit();

    const std::string prefix = "recording saved: ";
    const size_t at = printed.find(prefix);
    ASSERT_NE(at, std::string::npos) << printed;
    EXPECT_EQ(printed.rfind("recording the input: ", 0), 0u) << printed;
    // The path is the text between the prefix and the end of that line.
    const std::string path = printed.substr(at + prefix.size(), printed.find('\n', at) - at - prefix.size());
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    EXPECT_NE(script.find("--headless --language de --script " + path), std::string::npos) << script;

    std::vector<kit::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(kit::parseScript(script, commands, error)) << error << "\n" << script;
    TickLog replay;
    kit::HALHeadless headless(64, 48);
    headless.setApplication(replay);
    // The script's waits count this frame as already run; without it every replayed event would
    // come one tick early.
    headless.runFrame();
    ASSERT_TRUE(kit::runScript(headless, commands, error)) << error;

    // The first entry is 1 frame + 3 + the F4 frame + 2 = 7. Comparing both logs with this list
    // also catches a fault that the window and the replay share.
    const std::vector<std::string> expected = {"7: press 10,12", "7: release 10,12", "11: press 5,5",  "12: drag 30,6",
                                               "13: drag 40,7",  "14: release 40,7", "17: text 81",    "17: key 3",
                                               "17: edit 1",     "22: press 1,1",    "22: release 1,1"};
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(replay.log, window.log) << script;
    EXPECT_EQ(replay.ticks, window.ticks) << script;

    // Leave the temporary directory only after the recording has been read, as its printed path
    // may be relative, and before the directory is removed.
    ASSERT_EQ(chdir(oldDir), 0);
    std::system((std::string("rm -rf '") + pattern + "'").c_str());
}

}  // namespace
