#include "kit/hal/HALBrowser.h"
#include "kit/hal/WindowFactory.h"

// The page is this program's window: the simulator front end creates it as such.
kit::HAL* kit_create_window_hal(const kit::SimulatorOptions*, int16_t width, int16_t height) {
    return new kit::HALBrowser(width, height);
}
