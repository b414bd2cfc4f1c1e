#pragma once
// The whole application on a headless display, started as the program
// starts it: fresh device records (the given settings), the resources
// registered, English texts, an empty reply queue, the heap that requests
// the splash screen. No frame has run yet. Widgets are found by the names
// the screens give them, and tapped in their middle as a finger would.
#include <memory>

#include "app/FrontendHeap.h"
#include "kit/Drawable.h"
#include "kit/hal/HALHeadless.h"
#include "model/DeviceRecords.h"

namespace bench {

class AppRun {
public:
    explicit AppRun(const DeviceSettings& start_settings = DeviceSettings{});
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    FrontendApplication& app() { return heap->app; }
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

    kit::HALHeadless hal;
    std::unique_ptr<FrontendHeap> heap;
};

} // namespace bench
