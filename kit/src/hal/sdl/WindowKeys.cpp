/*
 * Translates SDL key codes for the simulator window into three kinds of meaning: window actions,
 * digit codes for the application and editing keys for typed text. The lookups keep no state and
 * their key sets do not overlap, so a caller may ask them in whichever order suits it. The help
 * strings are fixed text, so a changed key binding has to be changed there by hand as well.
 */
#include "WindowKeys.h"

namespace kit {

WindowAction windowActionOf(SDL_Keycode key, Uint16 modifiers)
{
    switch (key) {
    case SDLK_F1:
        return WindowAction::Help;
    case SDLK_F2:
        return WindowAction::FlashAreas;
    case SDLK_F3:
        return WindowAction::Zoom;
    case SDLK_F4:
        return WindowAction::Record;
    case SDLK_F5:
        return WindowAction::SaveFrames;
    case SDLK_F6:
        return WindowAction::PerfOverlay;
    case SDLK_F9:
        return WindowAction::Pause;
    case SDLK_F10:
        return WindowAction::Step;
    case SDLK_F12:
    case SDLK_PRINTSCREEN:
        // KMOD_SHIFT covers both the left and the right Shift key.
        return (modifiers & KMOD_SHIFT) ? WindowAction::WindowShot : WindowAction::Screenshot;
    default:
        return WindowAction::None;
    }
}

int applicationKeyCode(SDL_Keycode key)
{
    if (key >= SDLK_0 && key <= SDLK_9) {
        return int(key - SDLK_0);
    }
    // SDL numbers the keypad digits 1 to 9 and then 0, so zero needs its own test below. Keypad 3
    // is two above SDLK_KP_1 and gives 2 + 1 = 3.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return int(key - SDLK_KP_1) + 1;
    }
    if (key == SDLK_KP_0) {
        return 0;
    }
    // Zero is a valid key code, so "nothing" has to be negative.
    return -1;
}

bool editKeyOf(SDL_Keycode key, EditKey& edit)
{
    switch (key) {
    case SDLK_BACKSPACE:
        edit = EditKey::Backspace;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        edit = EditKey::Enter;
        return true;
    case SDLK_ESCAPE:
        edit = EditKey::Escape;
        return true;
    default:
        // The caller's edit value is left untouched here.
        return false;
    }
}

const char* windowHelpLine()
{
    return "F1 help  F2 areas  F3 zoom  F4 record  F5 frames  F6 perf  F9 pause  F10 step  F12 screenshot";
}

const char* windowHelpText()
{
    return "Window keys:\n"
           "  mouse       touch: press, drag, release (left button)\n"
           "  0 .. 9      key events 0 .. 9 to the application\n"
           "  typing      text into an open on-screen keyboard (Backspace, Enter, Escape)\n"
           "  F1          this help\n"
           "  F2          flash the redrawn areas on/off\n"
           "  F3          zoom one step larger, back to x1 after the largest that fits the screen\n"
           "  F4          record the input as a script for --script (again: stop; path printed)\n"
           "  F5          save the next frames as PNG files\n"
           "  F6          performance overlay on/off: frame rate, render time, redrawn area\n"
           "  F9          pause / resume\n"
           "  F10         one frame while paused\n"
           "  F12         screenshot of the display (PNG, named with date and time)\n"
           "  Shift+F12   screenshot of the whole window\n";
}

} // namespace kit
