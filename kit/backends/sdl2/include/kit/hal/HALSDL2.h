#pragma once
// The simulator's window on SDL2: the window front end (WindowHAL) over the
// SDL2 back end, for programs and tests that want this window by name.
#include <cstdint>
#include <memory>

#include "kit/hal/SDL2Backend.h"
#include "kit/hal/WindowHAL.h"

namespace kit {

class HALSDL2 : public WindowHAL {
public:
    HALSDL2(int16_t width, int16_t height) : WindowHAL(width, height, std::make_unique<SDL2Backend>()) {}
};

}  // namespace kit
