// The window display's input without a window: events put into the window
// system's queue reach the application as touches and keys, or work the
// simulator conveniences. Needs only SDL's event queue, no display.
#include "kit/hal/HALSDL2.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/Application.h"

namespace {

// Records what reaches the application.
class RecordingApp : public kit::Application {
public:
    // All input goes into one list of strings, so a single comparison checks the kinds, the values
    // and the order across kinds.
    void handleClickEvent(const kit::ClickEvent& e) override
    {
        log.push_back(std::string(e.getType() == kit::ClickEvent::PRESSED ? "press " : "release ") +
                      std::to_string(e.getX()) + "," + std::to_string(e.getY()));
    }
    void handleDragEvent(const kit::DragEvent& e) override
    {
        log.push_back("drag " + std::to_string(e.getNewX()) + "," + std::to_string(e.getNewY()));
    }
    void handleKeyEvent(uint8_t code) override { log.push_back("key " + std::to_string(code)); }
    void handleTextInput(kit::Unicode unit) override { log.push_back("text " + std::to_string(unsigned(unit))); }
    void handleEditKey(kit::EditKey key) override { log.push_back("edit " + std::to_string(int(key))); }
    // Ticks are counted apart from the log; otherwise each frame run would add an entry to the
    // expected lists.
    void handleTickEvent() override { ++ticks; }

    std::vector<std::string> log;
    int ticks = 0;
};

// The event starts zeroed, so its repeat field is 0 and it counts as a fresh press. SDL_PushEvent
// copies the event into the queue, which is why a local one will do.
void pushKey(SDL_Keycode key, Uint16 mod = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void pushKeyRepeat(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    // A nonzero repeat marks a key-down that comes from holding the key.
    e.key.repeat = 1;
    SDL_PushEvent(&e);
}

void pushText(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

void pushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    // The motion and button parts share storage in SDL's event union, so just the part that
    // belongs to the type may be filled. The button argument has no effect on a motion.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Gives an empty list when the directory cannot be opened. The names come in readdir's order,
// which is not sorted, so callers should rely on the count or on a single match.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

class HALSDL2Input : public testing::Test {
protected:
    void SetUp() override
    {
        // The event subsystem must be up before a test pushes events; it needs no video device.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        char pattern[] = "/tmp/kit-sdl-input-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_NE(getcwd(oldDir_, sizeof oldDir_), nullptr);
        // The tests look for screenshots and saved frames in this directory, and the names printed
        // carry no path, so it has to be the working directory before any frame runs.
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        hal_.setApplication(app_);
        hal_.setVSyncInterval(1);
    }
    void TearDown() override
    {
        // Shutting SDL down also drops events still queued, so none leaks into the next test. The
        // working directory is left before it is removed.
        SDL_Quit();
        ASSERT_EQ(chdir(oldDir_), 0);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // Declared before hal_, so it is destroyed after it: the display is handed this object in
    // SetUp.
    RecordingApp app_;
    kit::HALSDL2 hal_{64, 48};
    std::string dir_;
    char oldDir_[4096] = {};
};

TEST_F(HALSDL2Input, MouseIsTheTouchAndDigitsAreKeys)
{
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 12);
    hal_.runFrame();
    pushMouse(SDL_MOUSEMOTION, 30, 20);
    hal_.runFrame();
    // On the 64x48 display x 500 becomes 63, the last column, and y -7 becomes 0. The release
    // further down is held in the same way.
    pushMouse(SDL_MOUSEMOTION, 500, -7);  // dragged out of the display: held at its edge
    hal_.runFrame();
    pushMouse(SDL_MOUSEBUTTONUP, 500, -7);
    pushMouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);  // other buttons touch nothing
    pushMouse(SDL_MOUSEMOTION, 6, 6);                        // moves without a press touch nothing
    pushKey(SDLK_1);
    pushKey(SDLK_KP_7);
    pushKey(SDLK_a);  // not an application key
    hal_.runFrame();
    const std::vector<std::string> expected = {"press 10,12",  "drag 30,20", "drag 63,0",
                                               "release 63,0", "key 1",      "key 7"};
    EXPECT_EQ(app_.log, expected);
}

// Tick counts after each stage: 1 running, still 1 through two paused frames, 2 after the single
// step, 3 once resumed, 4 after a running frame with F10.
TEST_F(HALSDL2Input, PauseAndSingleStep)
{
    hal_.runFrame();
    EXPECT_EQ(app_.ticks, 1);
    pushKey(SDLK_F9);
    hal_.runFrame();  // the key is read at the start of the frame: no tick from here on
    hal_.runFrame();
    EXPECT_TRUE(hal_.isPaused());
    EXPECT_EQ(app_.ticks, 1);
    pushKey(SDLK_F10);
    hal_.runFrame();
    hal_.runFrame();
    EXPECT_EQ(app_.ticks, 2);  // exactly one step
    pushKey(SDLK_F9);
    hal_.runFrame();
    EXPECT_FALSE(hal_.isPaused());
    EXPECT_EQ(app_.ticks, 3);
    pushKey(SDLK_F10);  // stepping while running does nothing extra
    hal_.runFrame();
    EXPECT_EQ(app_.ticks, 4);
}

TEST_F(HALSDL2Input, ConvenienceKeys)
{
    pushKey(SDLK_F2);
    pushKey(SDLK_F3);
    hal_.runFrame();
    EXPECT_TRUE(hal_.isFlashingRedrawnAreas());
    EXPECT_EQ(hal_.getZoom(), 2);
    // Pressing both keys again restores the first state: flashing off and zoom 1.
    pushKey(SDLK_F2);
    pushKey(SDLK_F3);
    hal_.runFrame();
    EXPECT_FALSE(hal_.isFlashingRedrawnAreas());
    EXPECT_EQ(hal_.getZoom(), 1);

    testing::internal::CaptureStdout();
    pushKey(SDLK_F12);
    hal_.runFrame();
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::vector<std::string> shots = filesStartingWith(dir_, "screenshot-");
    ASSERT_EQ(shots.size(), 1u) << printed;
    // The name holds the time of the shot, so its length is compared with a sample and not its
    // text.
    EXPECT_EQ(shots[0].size(), std::string("screenshot-YYYYMMDD-HHMMSS.png").size()) << shots[0];
    EXPECT_EQ(printed, "screenshot: " + shots[0] + "\n");

    hal_.setFramesToSave(3);
    testing::internal::CaptureStdout();
    pushKey(SDLK_F5);
    // Five frames run but three are to be saved, which shows that saving stops by itself.
    for (int i = 0; i < 5; ++i) hal_.runFrame();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(filesStartingWith(dir_, "frame-").size(), 3u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // runFrame reports the quit event by returning false, the sign for a caller's loop to end.
    EXPECT_FALSE(hal_.runFrame());
}

TEST_F(HALSDL2Input, TypedTextAndEditingKeysReachTheApplication)
{
    // One text event carries three characters of one, two and three bytes. Each must arrive as one
    // unit: 97, 233 (0xE9) and 8364 (0x20AC).
    pushText("a\xC3\xA9\xE2\x82\xAC");  // "aé€"
    pushKey(SDLK_BACKSPACE);
    pushKeyRepeat(SDLK_BACKSPACE);  // a held Backspace repeats
    pushKey(SDLK_RETURN);
    pushKeyRepeat(SDLK_RETURN);  // a held Enter acts once
    pushKey(SDLK_KP_ENTER);
    pushKey(SDLK_ESCAPE);
    pushKeyRepeat(SDLK_ESCAPE);
    hal_.runFrame();
    // Edit 0 is Backspace, 1 Enter and 2 Escape. Backspace appears twice because its repeat
    // counts; the two 1s are Return and keypad Enter, with the repeats of Return and Escape
    // dropped.
    const std::vector<std::string> expected = {"text 97", "text 233", "text 8364", "edit 0",
                                               "edit 0",  "edit 1",   "edit 1",    "edit 2"};
    EXPECT_EQ(app_.log, expected);
}

}  // namespace
