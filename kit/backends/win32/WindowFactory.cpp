// The Win32 window back end for the kit's simulator front end (see WindowFactory.h).
#include "kit/hal/WindowFactory.h"

#include "kit/hal/Win32Backend.h"

extern "C" kit::WindowBackend* kit_create_window_backend() { return new kit::Win32Backend(); }
