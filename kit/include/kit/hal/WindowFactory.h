#pragma once
// How the simulator gets a window without the kit itself depending on a window
// system: the window part (library kit_sdl) defines kit_create_window_hal and
// makes the linker keep it (link option -Wl,--undefined=kit_create_window_hal).
// A program linked without it runs headless only.
#include <cstdint>

#include "kit/hal/HAL.h"

namespace kit {
struct SimulatorOptions;
}

extern "C" {
// Creates (does not open) the window display of the given size; the caller owns
// the result. The window opens in HAL::initialize().
kit::HAL* kit_create_window_hal(const kit::SimulatorOptions* options, int16_t width, int16_t height)
    __attribute__((weak));
}

namespace kit {
// True when a window display is linked in.
inline bool windowHALAvailable() { return &kit_create_window_hal != nullptr; }
} // namespace kit
