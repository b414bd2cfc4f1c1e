#pragma once
// The window's keys: simulator conveniences on function keys, and the keys
// that reach the application as key events. Every window back end names its
// keys as WindowKey, so the meaning of a key is decided here once.
#include "kit/TextInput.h"

namespace kit {

// The keys of a PC keyboard that the window front end knows. The digits of
// the main row and of the keypad are the same key; so are Enter and the
// keypad's Enter.
enum class WindowKey {
    Other,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    PrintScreen,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Backspace,
    Enter,
    Escape,
};

enum class WindowAction {
    None,
    Help,         // F1: the key list on standard output and in the title
    FlashAreas,   // F2: flash the redrawn areas on/off
    Zoom,         // F3: one zoom step up, back to x1 after the largest that fits
    Record,       // F4: start / stop recording the input as a script
    RecordVideo,  // F5: start / stop a video recording
    SaveFrames,   // Shift+F5: save the next frames as PNG files
    PerfOverlay,  // F6: the performance overlay on/off (frame rate, render time, redrawn area)
    Pause,        // F9: pause / resume the application
    Step,         // F10: one frame while paused
    Screenshot,   // F12: PNG of the display
    WindowShot,   // Shift+F12: PNG of the whole window, skin and zoom included
};

WindowAction windowActionOf(WindowKey key, bool shift);

// The application's key code of a key: the digit keys give 0 .. 9; -1 for
// keys that send nothing.
int applicationKeyCode(WindowKey key);

// The editing key of a key (Backspace, Enter, Escape) for typed text; false
// for every other key.
bool editKeyOf(WindowKey key, EditKey& edit);

// The help line (for the title) and the full key list (for standard output).
const char* windowHelpLine();
const char* windowHelpText();

}  // namespace kit
