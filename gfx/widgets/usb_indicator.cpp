/*
 * Maps the device's USB state to the visibility of four pictures. The constructor shows the state
 * at once and then registers for ticks if an application exists; from then on a tick redraws only
 * when the state differs from shownState_.
 */
#include "widgets/usb_indicator.h"

#include "kit/Application.h"
#include "model/DeviceRecords.h"

usb_indicator::usb_indicator(const DeviceState& device) : device_(device)
{
    show_state(device_.usb_state);
    if (kit::Application* app = kit::Application::getInstance()) app->registerTimerWidget(*this);
}

usb_indicator::usb_indicator() : usb_indicator(state) {}

void usb_indicator::initialize() { show_state(device_.usb_state); }

void usb_indicator::handleTickEvent()
{
    if (device_.usb_state == shownState_) return;
    show_state(device_.usb_state);
}

void usb_indicator::show_state(int32_t u)
{
    plugIcon.setVisible(u != 0);
    linkIcon.setVisible(u != 0 && u != 1);
    // These pictures add to the plug and link: state 2 shows plug and link alone, state 4 shows
    // both plus stateIcon4.
    stateIcon3.setVisible(u == 3);
    stateIcon4.setVisible(u == 4);
    plugIcon.invalidate();
    linkIcon.invalidate();
    stateIcon3.invalidate();
    stateIcon4.invalidate();
    shownState_ = u;
}
