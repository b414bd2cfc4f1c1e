/*
 * Starts the application on the headless display from global records reset to known values, and
 * puts those globals back at the end. The widget helpers build on each other: tap() asks shown(),
 * which asks find(), which searches the current screen. All of them, and the redraw helpers, go
 * through heap, so they must not be called after end().
 */
#include "AppRun.h"

#include "FindNamed.h"
#include "kit/Container.h"
#include "kit/InvalidatedRegion.h"
#include "model/SimulatedDevice.h"
#include "texts/Texts.h"
#include "wifi/ReplyQueue.h"
#include "wifi/SimulatedWifiModule.h"
#include "wifi/WifiModuleStatus.h"

AppRun::AppRun(const DeviceSettings& start_settings) : AppRun(AppStart{start_settings}) {}

AppRun::AppRun(const AppStart& start)
{
    if (start.clock) {
        // The flag is needed beside the pointer, because previous_clock_ is null also when nothing
        // was replaced.
        previous_clock_ = set_time_of_day_source(start.clock);
        clock_replaced_ = true;
    }
    state = DeviceState{};
    settings = start.settings;
    device_command = command_none;
    pending_replies().clear();
    wifi_module_status = WifiModuleStatus{};
    reset_simulated_link();

    // As run_screen_emulator starts it.
    register_resources();
    texts::set_language(0);
    apply_language_option(start.options);
    heap = std::make_unique<FrontendHeap>();
    apply_start_options(start.options, heap->app);
    hal.setApplication(heap->app);
}

AppRun::~AppRun() { end(); }

// The destructor calls this again after an explicit end(); by then heap is null and the flag
// cleared, so the clock is not put back twice.
void AppRun::end()
{
    heap.reset();
    pending_replies().clear();
    device_command = command_none;
    if (clock_replaced_) {
        set_time_of_day_source(previous_clock_);
        clock_replaced_ = false;
    }
}

const kit::Drawable* AppRun::find(const char* name) const
{
    const kit::Screen* screen = heap->app.getCurrentScreen();
    return screen ? find_named(screen->getRootContainer(), name) : nullptr;
}

bool AppRun::shown(const char* name) const
{
    const kit::Drawable* d = find(name);
    if (!d) return false;
    // A visible widget inside a hidden parent counts as not shown.
    for (; d; d = d->getParent()) {
        if (!d->isVisible()) return false;
    }
    return true;
}

bool AppRun::tap(const char* name)
{
    if (!shown(name)) return false;
    const kit::Rect r = find(name)->getAbsoluteRect();
    hal.tap(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
    hal.runFrames(1);
    return true;
}

void AppRun::full_redraw()
{
    kit::InvalidatedRegion drawn;
    heap->app.invalidate();
    heap->app.render(hal.frameBuffer(), drawn);
}

void AppRun::full_frame()
{
    heap->app.invalidateArea(kit::Rect(0, 0, hal.getDisplayWidth(), hal.getDisplayHeight()));
    hal.runFrame();
}
