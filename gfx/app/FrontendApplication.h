#pragma once
// The application: the screen requests of its base, the home request, and
// the tick handler that drives the simulated device, the application clock,
// the deferred replies and the Model's change detection once per frame.
#include <cstdint>
#include <functional>

#include "app/FrontendApplicationBase.h"

class StateKeeper;

class FrontendApplication : public FrontendApplicationBase {
public:
    static constexpr int32_t tick_ms = 20;

    // Selects the text language of `settings.language` when it is 0..7.
    FrontendApplication(Model& m, FrontendHeap& heap);
    ~FrontendApplication() override;

    // The application that runs, or null.
    static FrontendApplication* instance();

    // The results screen of the product variant that `settings.hw_options`
    // selects at the moment of the request: WRD6 or main.
    void goto_home_screen() override;

    // Once per frame, in this order: the simulated device and its manual
    // flush; at most one deferred reply; the millisecond counter (+20) and,
    // at each whole second of it, the device clock; notify_tick and
    // notify_animation_tick on the active presenter; the Model's change
    // detection and its copy of the records; the screen's own tick.
    void handleTickEvent() override;

    // The application millisecond counter: 0 at start, +20 per tick.
    int32_t milliseconds() const override { return milliseconds_; }

    // Where the display's backlight goes (the display layer): given
    // `settings.brightness_percent` at the first tick and at each change.
    void set_backlight_output(std::function<void(int percent)> output);

    // The keeper of the state file, ticked after the Model's copy; null: none.
    void set_state_keeper(StateKeeper* keeper) { stateKeeper_ = keeper; }

private:
    int32_t milliseconds_ = 0;
    std::function<void(int)> backlight_;
    int32_t shown_brightness_ = -1;
    StateKeeper* stateKeeper_ = nullptr;
};
