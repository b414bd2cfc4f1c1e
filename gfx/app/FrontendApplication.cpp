/*
 * Runs the application's work for each frame and publishes the running application. Construction
 * registers the object both for instance() and as the navigation target, and destruction withdraws
 * it. A tick advances the simulated device and the time first, so that the presenter and the Model
 * then react to that frame's values.
 */
#include "app/FrontendApplication.h"

#include <utility>

#include "app/StateKeeper.h"
#include "wifi/ReplyQueue.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/ModelListener.h"
#include "model/SimulatedDevice.h"
#include "texts/Texts.h"

namespace {
FrontendApplication* g_application = nullptr;
}  // namespace

FrontendApplication::FrontendApplication(Model& m, FrontendHeap& heap) : FrontendApplicationBase(m, heap)
{
    g_application = this;
    set_navigation(this);
    // The display is 1024 x 600 landscape as the display layer creates it;
    // only the language is chosen here.
    if (texts::is_language(settings.language)) texts::set_language(settings.language);
}

FrontendApplication::~FrontendApplication()
{
    // Each registration is cleared only if it still points here, so an application constructed
    // later keeps its own.
    if (g_application == this) g_application = nullptr;
    if (navigation() == this) set_navigation(nullptr);
}

FrontendApplication* FrontendApplication::instance() { return g_application; }

void FrontendApplication::goto_home_screen()
{
    if (settings.hw_options & hw_wrd6) {
        goto_wrd6_screen();
    } else {
        goto_main_screen();
    }
}

void FrontendApplication::handleTickEvent()
{
    simulate_device_tick();
    simulate_manual_flush_tick();
    // Replies get the time before this tick's increment, 0 on the first tick, while the state
    // keeper below gets the time after it, 20.
    deliver_pending_reply(milliseconds_);

    // The counter wraps like the 32-bit counter it is (after about 24 days).
    milliseconds_ = static_cast<int32_t>(static_cast<uint32_t>(milliseconds_) + tick_ms);
    if (milliseconds_ % 1000 == 0) state.clock = static_cast<int32_t>(static_cast<uint32_t>(state.clock) + 1u);

    if (ModelListener* presenter = model.listener()) {
        presenter->notify_tick();
        presenter->notify_animation_tick();
    }
    model.tick();
    model.remember_records();
    if (stateKeeper_) stateKeeper_->tick(milliseconds_);

    // The side menu's brightness slider sets the display's backlight.
    if (backlight_ && settings.brightness_percent != shown_brightness_) {
        shown_brightness_ = settings.brightness_percent;
        backlight_(shown_brightness_);
    }

    MVPApplication::handleTickEvent();
}

void FrontendApplication::set_backlight_output(std::function<void(int percent)> output)
{
    backlight_ = std::move(output);
    // No percentage equals -1, so the next tick passes the current brightness to a newly set
    // output even if the setting has not changed.
    shown_brightness_ = -1;
}
