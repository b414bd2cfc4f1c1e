// The window display for the kit's simulator front end (see WindowFactory.h).
#include "kit/hal/WindowFactory.h"

#include "kit/SimulatorOptions.h"
#include "kit/hal/HALSDL2.h"

extern "C" kit::HAL* kit_create_window_hal(const kit::SimulatorOptions* options, int16_t width, int16_t height)
{
    auto* hal = new kit::HALSDL2(width, height);
    if (options != nullptr) {
        hal->setZoom(options->zoom);
    }
    return hal;
}
