/*
 * Translates a key pressed in the window into one of three meanings: a command for the window
 * itself, a digit for the application, or an editing key. The three translators are independent
 * and keep no state, and each has its own answer for a key it doesn't handle: None, -1 or false.
 * The two help texts repeat the key table by hand, so a change to the switch has to be made there
 * too.
 */
#include "kit/hal/WindowKeys.h"

namespace kit {

WindowAction windowActionOf(WindowKey key, bool shift)
{
    switch (key) {
    case WindowKey::F1: return WindowAction::Help;
    case WindowKey::F2: return WindowAction::FlashAreas;
    case WindowKey::F3: return WindowAction::Zoom;
    case WindowKey::F4: return WindowAction::Record;
    // Shift matters for F5, F12 and PrintScreen; the other keys ignore it.
    case WindowKey::F5: return shift ? WindowAction::SaveFrames : WindowAction::RecordVideo;
    case WindowKey::F6: return WindowAction::PerfOverlay;
    case WindowKey::F9: return WindowAction::Pause;
    case WindowKey::F10: return WindowAction::Step;
    case WindowKey::F12:
    case WindowKey::PrintScreen: return shift ? WindowAction::WindowShot : WindowAction::Screenshot;
    default: return WindowAction::None;
    }
}

int applicationKeyCode(WindowKey key)
{
    // Relies on Digit0 to Digit9 being consecutive and ascending in the enum, so that Digit7 gives
    // 7.
    if (key >= WindowKey::Digit0 && key <= WindowKey::Digit9) {
        return int(key) - int(WindowKey::Digit0);
    }
    return -1;
}

// On false `edit` is left as the caller had it, so its value means something after true alone.
bool editKeyOf(WindowKey key, EditKey& edit)
{
    switch (key) {
    case WindowKey::Backspace: edit = EditKey::Backspace; return true;
    case WindowKey::Enter: edit = EditKey::Enter; return true;
    case WindowKey::Escape: edit = EditKey::Escape; return true;
    default: return false;
    }
}

const char* windowHelpLine()
{
    return "F1 help  F2 areas  F3 zoom  F4 record  F5 video  F6 perf  F9 pause  F10 step  F12 screenshot";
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
           "  F5          record a video of the display (again: stop; path printed)\n"
           "  Shift+F5    save the next frames as PNG files\n"
           "  F6          performance overlay on/off: frame rate, render time, redrawn area\n"
           "  F9          pause / resume\n"
           "  F10         one frame while paused\n"
           "  F12         screenshot of the display (PNG, named with date and time)\n"
           "  Shift+F12   screenshot of the whole window\n";
}

}  // namespace kit
