/*
 * Turns the module's link state into symbol strength and badges, at construction and then on ticks
 * that find a change.
 */
#include "widgets/wifi_indicator.h"

#include "kit/Application.h"

wifi_indicator::wifi_indicator(const WifiModuleStatus& status) : status_(status)
{
    show_state(status_.link_state);
    if (kit::Application* app = kit::Application::getInstance()) app->registerTimerWidget(*this);
}

wifi_indicator::wifi_indicator() : wifi_indicator(wifi_module_status) {}

void wifi_indicator::handleTickEvent()
{
    if (status_.link_state == shownState_) return;
    show_state(status_.link_state);
}

void wifi_indicator::show_state(int32_t w)
{
    // State 1 matches none of the tests below, so it shows just the dimmed symbol.
    symbol.setAlpha(w == 2 ? 255 : 128);
    offIcon.setVisible(w == 0);
    onIcon.setVisible(w == 2);
    questionMark.setVisible(w == 3);
    invalidate();
    shownState_ = w;
}
