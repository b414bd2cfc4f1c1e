#pragma once
// The window's keys: simulator conveniences on function keys, and the keys
// that reach the application as key events.
#include <SDL2/SDL_keycode.h>

#include "kit/TextInput.h"

namespace kit {

enum class WindowAction {
    None,
    Help,         // F1: the key list on standard output and in the title
    FlashAreas,   // F2: flash the redrawn areas on/off
    Zoom,         // F3: one zoom step up, back to x1 after the largest that fits
    Record,       // F4: start / stop recording the input as a script
    SaveFrames,   // F5: save the next frames as PNG files
    PerfOverlay,  // F6: the performance overlay on/off (frame rate, render time, redrawn area)
    Pause,        // F9: pause / resume the application
    Step,         // F10: one frame while paused
    Screenshot,   // F12: PNG of the display
    WindowShot,   // Shift+F12: PNG of the whole window, skin and zoom included
};

WindowAction windowActionOf(SDL_Keycode key, Uint16 modifiers);

// The application's key code of a key: the digit keys (main row or keypad)
// give 0 .. 9; -1 for keys that send nothing.
int applicationKeyCode(SDL_Keycode key);

// The editing key of a key (Backspace, Enter or keypad Enter, Escape) for
// typed text; false for every other key.
bool editKeyOf(SDL_Keycode key, EditKey& edit);

// The help line (for the title) and the full key list (for standard output).
const char* windowHelpLine();
const char* windowHelpText();

} // namespace kit
