#pragma once
// How the simulator gets a window without depending on a window system: a
// back end library (kit_sdl on Linux, kit_win32 on Windows) defines
// kit_create_window_backend and makes the linker keep it. A program linked
// without one runs headless only.
#include "kit/hal/WindowBackend.h"

extern "C" {
// Creates (does not open) the platform's window back end; the caller owns it.
kit::WindowBackend* kit_create_window_backend() __attribute__((weak));
}

namespace kit {
// True when a window back end is linked in.
inline bool windowBackendAvailable() { return &kit_create_window_backend != nullptr; }
}  // namespace kit
