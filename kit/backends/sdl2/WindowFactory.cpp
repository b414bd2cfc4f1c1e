// The SDL2 window back end for the kit's simulator front end (see WindowFactory.h).
#include "kit/hal/WindowFactory.h"

#include "kit/hal/SDL2Backend.h"

extern "C" kit::WindowBackend* kit_create_window_backend() { return new kit::SDL2Backend(); }
