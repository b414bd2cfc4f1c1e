// The window's keys: conveniences on function keys, digits as key events,
// and SDL's keys by the front end's names.
#include "kit/hal/WindowKeys.h"
#include "kit/SimulatorOptions.h"
#include "kit/hal/SDL2Backend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kit::WindowAction;
using kit::WindowKey;

TEST(WindowKeys, FunctionKeysGiveTheirActions)
{
    // Shift matters for two of the keys here: F5 turns from RecordVideo to SaveFrames and F12 from
    // Screenshot to WindowShot. F7 must stay None, as a program may use it for itself; the side
    // panel's test lists it among the program's keys. Digits give None too and reach the
    // application through applicationKeyCode.
    struct Case {
        WindowKey key;
        bool shift;
        WindowAction action;
    } cases[] = {
        {WindowKey::F1, false, WindowAction::Help},        {WindowKey::F2, false, WindowAction::FlashAreas},
        {WindowKey::F3, false, WindowAction::Zoom},        {WindowKey::F4, false, WindowAction::Record},
        {WindowKey::F5, false, WindowAction::RecordVideo}, {WindowKey::F5, true, WindowAction::SaveFrames},
        {WindowKey::F6, false, WindowAction::PerfOverlay}, {WindowKey::F9, false, WindowAction::Pause},
        {WindowKey::F10, false, WindowAction::Step},       {WindowKey::F12, false, WindowAction::Screenshot},
        {WindowKey::F12, true, WindowAction::WindowShot},  {WindowKey::PrintScreen, false, WindowAction::Screenshot},
        {WindowKey::F7, false, WindowAction::None},        {WindowKey::F11, false, WindowAction::None},
        {WindowKey::Digit1, false, WindowAction::None},    {WindowKey::Other, false, WindowAction::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::windowActionOf(c.key, c.shift), c.action) << "key " << int(c.key);
    }
}

TEST(WindowKeys, DigitsAreTheApplicationsKeyCodes)
{
    // 0 is a real code, that of Digit0, so a key without a code gives -1; a caller has to test for
    // a negative value, not for zero.
    struct Case {
        WindowKey key;
        int code;
    } cases[] = {
        {WindowKey::Digit0, 0}, {WindowKey::Digit1, 1}, {WindowKey::Digit9, 9},
        {WindowKey::Enter, -1}, {WindowKey::F1, -1},    {WindowKey::Other, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::applicationKeyCode(c.key), c.code) << "key " << int(c.key);
    }
}

TEST(WindowKeys, SdlKeysByTheirNames)
{
    // The rows sit at the edges of SDL's ranges. SDLK_0 comes before SDLK_1, but on the keypad
    // SDLK_KP_0 follows SDLK_KP_9, so one offset from zero cannot serve both, and SDLK_KP_PERIOD
    // comes right after it. SDLK_F13 does not follow SDLK_F12 in SDL's numbering; SDLK_PRINTSCREEN
    // does.
    struct Case {
        SDL_Keycode key;
        WindowKey name;
    } cases[] = {
        {SDLK_0, WindowKey::Digit0},
        {SDLK_9, WindowKey::Digit9},
        {SDLK_KP_0, WindowKey::Digit0},
        {SDLK_KP_1, WindowKey::Digit1},
        {SDLK_KP_9, WindowKey::Digit9},
        {SDLK_F1, WindowKey::F1},
        {SDLK_F7, WindowKey::F7},
        {SDLK_F12, WindowKey::F12},
        {SDLK_PRINTSCREEN, WindowKey::PrintScreen},
        {SDLK_BACKSPACE, WindowKey::Backspace},
        {SDLK_RETURN, WindowKey::Enter},
        {SDLK_KP_ENTER, WindowKey::Enter},
        {SDLK_ESCAPE, WindowKey::Escape},
        {SDLK_a, WindowKey::Other},
        {SDLK_KP_PERIOD, WindowKey::Other},
        {SDLK_DELETE, WindowKey::Other},
        {SDLK_F13, WindowKey::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::windowKeyOf(c.key), c.name) << "key " << c.key;
    }
}

TEST(WindowKeys, HelpNamesEveryKey)
{
    const std::string line = kit::windowHelpLine();
    const std::string text = kit::windowHelpText();
    for (const char* key : {"F1", "F2", "F3", "F4", "F5", "F6", "F9", "F10", "F12"}) {
        EXPECT_NE(line.find(key), std::string::npos) << key;
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    // The help line has to stay a single line, while windowHelpText may span several.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // --help lists the same keys as the window's own help.
    const std::string usage = kit::simulatorUsage();
    // The space after each name keeps "F1 " from being found inside "F10 " or "F12 ", which the
    // plain search for "F1" above would accept.
    for (const char* key : {"F1 ", "F2 ", "F3 ", "F4 ", "F5 ", "F6 ", "F9 ", "F10 ", "F12 ", "Shift+F12 "}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
        EXPECT_NE(usage.find(key), std::string::npos) << key;
    }
}

TEST(WindowKeys, EditingKeysForTypedText)
{
    struct Case {
        WindowKey key;
        bool edits;
        // Unused in the rows where edits is false; {} just fills the place.
        kit::EditKey edit;
    } cases[] = {
        {WindowKey::Backspace, true, kit::EditKey::Backspace},
        {WindowKey::Enter, true, kit::EditKey::Enter},
        {WindowKey::Escape, true, kit::EditKey::Escape},
        {WindowKey::Other, false, {}},
        {WindowKey::Digit1, false, {}},
    };
    for (const Case& c : cases) {
        kit::EditKey edit{};
        EXPECT_EQ(kit::editKeyOf(c.key, edit), c.edits) << "key " << int(c.key);
        // For a key that does not edit, just the false result is checked; what editKeyOf leaves in
        // edit is not part of the rule, so a caller should read it after true alone.
        if (c.edits) {
            EXPECT_EQ(edit, c.edit) << "key " << int(c.key);
        }
    }
}

}  // namespace
