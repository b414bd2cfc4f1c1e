#pragma once
// The side menu of the main, settings, limits, diagnostics and help screens.
// It leads to the other screens, sets the display brightness, carries the
// battery gauge and the USB indicator, and in diagnostics mode offers the
// switch between the two product variants.
//
// A screen embeds it as a member of its view base and adds it last but its
// overlays:
//     side_menu sideMenu;                      // in the ...ViewBase
//     add(sideMenu);                           // constructor: it places itself at 944,0
//     sideMenu.initialize();                   // in setupScreen() (optional)
//     view.sideMenu.bind(model);               // in the presenter's activate() (optional)
// Everything works from the construction alone: it reaches the one Model,
// registers itself for ticks and shows the battery, the brightness and the
// buttons of the variant and the mode. It is unregistered when its screen goes.
#include <cstdint>

#include "model/Model.h"
#include "widgets/BatteryGauge.h"
#include "widgets/side_menuBase.h"

class side_menu : public side_menuBase {
public:
    side_menu();

    // Lets the USB indicator show the device's state again.
    void initialize() override;
    // The Model the menu reads the records through (the one Model by default).
    void bind(Model* model);

    // Every tick: every 10th (the first included) refreshes the battery gauge
    // and makes the diagnostics button and the variant switch follow
    // diagnostics mode.
    void handleTickEvent() override;

    const BatteryGauge& batteryGauge() const { return gauge; }

protected:
    void homeButtonClicked() override;
    void settingsButtonClicked() override;
    void diagnosticsButtonClicked() override;
    void limitsButtonClicked() override;
    void helpButtonClicked() override;
    void standbyButtonClicked() override;
    void variantSwitchClicked() override;
    void brightnessChanged(int value) override;

private:
    DeviceState& device_state();
    DeviceSettings& device_settings();
    void follow_diagnostics_mode();
    void centre_gauge_text();

    Model* model_;
    int32_t tickCounter = 0;
    BatteryGauge gauge;
};
