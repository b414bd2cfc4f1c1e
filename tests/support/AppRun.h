#pragma once
// The whole application on a headless display, started as screen-emulator
// starts it: fresh device records (the given settings), the Wi-Fi module as
// at power-on, an empty reply queue, the resources registered, the texts'
// language, the heap that requests the first screen (the splash screen
// unless the start options name another). No frame has run yet. Widgets are
// found by the names the screens give them, and tapped in their middle as a
// finger would. Tests, benchmarks and the monkey start the application
// through this one class.
#include <memory>

#include "app/FrontendHeap.h"
#include "app/StartUp.h"
#include "kit/Drawable.h"
#include "kit/hal/HALHeadless.h"
#include "model/DeviceRecords.h"
#include "model/TimeOfDay.h"

// How a run starts.
struct AppStart {
    // The settings record before the simulated device starts.
    DeviceSettings settings{};
    // As screen-emulator's command line gives them (by default none: English,
    // the splash screen, the variant and mode of the settings).
    StartOptions options{};
    // The time of day while the run lasts (the device reads it as it starts);
    // null: the machine's clock.
    TimeOfDaySource clock = nullptr;
};

class AppRun {
public:
    explicit AppRun(const DeviceSettings& start_settings = DeviceSettings{});
    explicit AppRun(const AppStart& start);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Ends the run before its destruction: the heap goes (the screen first,
    // while the application and the Model still exist), nothing stays queued
    // or commanded, and the clock is the one before the run again.
    void end();

    FrontendApplication& app() { return heap->app; }
    Model& model() { return heap->model; }
    // The current screen's view, as the class the caller knows it is.
    template <class View>
    View& view()
    {
        return *static_cast<View*>(heap->app.getCurrentScreen());
    }

    // The widget named `name` on the current screen, or null.
    const kit::Drawable* find(const char* name) const;
    // The widget and every parent are visible.
    bool shown(const char* name) const;
    // Taps the middle of the widget named `name` and runs one more frame;
    // false (and no tap) when it is not shown.
    bool tap(const char* name);

    // Invalidates the whole display and draws it, without a tick.
    void full_redraw();
    // Invalidates the whole display and runs one frame: a tick, then the
    // redraw of everything.
    void full_frame();

    kit::HALHeadless hal;
    std::unique_ptr<FrontendHeap> heap;

private:
    bool clock_replaced_ = false;
    TimeOfDaySource previous_clock_ = nullptr;
};
