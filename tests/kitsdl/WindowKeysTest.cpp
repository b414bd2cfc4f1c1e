// The window's keys: conveniences on function keys, digits as key events.
#include "WindowKeys.h"
#include "kit/SimulatorOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kit::WindowAction;

TEST(WindowKeys, FunctionKeysGiveTheirActions)
{
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        WindowAction action;
    } cases[] = {
        {SDLK_F1, 0, WindowAction::Help},         {SDLK_F2, 0, WindowAction::FlashAreas},
        {SDLK_F3, 0, WindowAction::Zoom},         {SDLK_F4, 0, WindowAction::Record},
        {SDLK_F5, 0, WindowAction::SaveFrames},   {SDLK_F6, 0, WindowAction::PerfOverlay},
        {SDLK_F9, 0, WindowAction::Pause},        {SDLK_F10, 0, WindowAction::Step},
        {SDLK_F12, 0, WindowAction::Screenshot},  {SDLK_F12, KMOD_LSHIFT, WindowAction::WindowShot},
        {SDLK_PRINTSCREEN, 0, WindowAction::Screenshot},
        {SDLK_1, 0, WindowAction::None},          {SDLK_a, 0, WindowAction::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::windowActionOf(c.key, c.mod), c.action) << "key " << c.key;
    }
}

TEST(WindowKeys, DigitsAreTheApplicationsKeyCodes)
{
    struct Case {
        SDL_Keycode key;
        int code;
    } cases[] = {
        {SDLK_0, 0}, {SDLK_1, 1}, {SDLK_9, 9}, {SDLK_KP_0, 0}, {SDLK_KP_1, 1}, {SDLK_KP_9, 9},
        {SDLK_a, -1}, {SDLK_RETURN, -1}, {SDLK_F1, -1}, {SDLK_KP_PERIOD, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::applicationKeyCode(c.key), c.code) << "key " << c.key;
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
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // --help lists the same keys as the window's own help.
    const std::string usage = kit::simulatorUsage();
    for (const char* key : {"F1 ", "F2 ", "F3 ", "F4 ", "F5 ", "F6 ", "F9 ", "F10 ", "F12 ", "Shift+F12 "}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
        EXPECT_NE(usage.find(key), std::string::npos) << key;
    }
}

TEST(WindowKeys, EditingKeysForTypedText)
{
    struct Case {
        SDL_Keycode key;
        bool edits;
        kit::EditKey edit;
    } cases[] = {
        {SDLK_BACKSPACE, true, kit::EditKey::Backspace}, {SDLK_RETURN, true, kit::EditKey::Enter},
        {SDLK_KP_ENTER, true, kit::EditKey::Enter},      {SDLK_ESCAPE, true, kit::EditKey::Escape},
        {SDLK_DELETE, false, {}},                        {SDLK_a, false, {}},
        {SDLK_1, false, {}},
    };
    for (const Case& c : cases) {
        kit::EditKey edit{};
        EXPECT_EQ(kit::editKeyOf(c.key, edit), c.edits) << "key " << c.key;
        if (c.edits) {
            EXPECT_EQ(edit, c.edit) << "key " << c.key;
        }
    }
}

} // namespace
