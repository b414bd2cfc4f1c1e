#pragma once
// The layout of the system diagnostics screen, in drawing order: the tiled
// background, the side menu, the header with the title and the firmware
// text, the power, pump and signal boxes with their readouts and buttons,
// the humidity-sensor readout, the three option rows and the yes/no dialog.
// Every button and toggle leads to buttonClicked().
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/BoxWithBorder.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/FlexButton.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"
#include "kit/widgets/ToggleButton.h"
#include "widgets/Dialog_Yes_No.h"
#include "widgets/side_menu.h"

class diagnosticsPresenter;

// One option row: a toggle and its text.
struct diagnostics_option {
    kit::Container row;
    kit::ToggleButton toggle;
    kit::TextArea text;
};

class diagnosticsViewBase : public kit::View<diagnosticsPresenter> {
public:
    static constexpr int rh_sensor_buffer_size = 30;
    static constexpr int cycle_count_buffer_size = 12;
    static constexpr int firmware_buffer_size = 63;

    diagnosticsViewBase();
    void setupScreen() override;

protected:
    // One handler for every button and toggle of the screen.
    virtual void pumpButtonClicked() {}
    virtual void pressureSwitchToggleClicked() {}
    virtual void rhSensorToggleClicked() {}
    virtual void diagnosticsModeToggleClicked() {}
    virtual void clearBatteryClicked() {}
    virtual void clearCycleClicked() {}

public:
    kit::Box background;
    kit::TiledImage backgroundTile;
    side_menu sideMenu;
    kit::Box header;
    kit::TextArea title;
    kit::TextAreaWithOneWildcard firmwareText;

    kit::Container powerBox;
    kit::BoxWithBorder powerFrame;
    kit::TextArea powerTitle;
    kit::TextArea systemTitle;
    kit::TextArea batteryTitle;
    kit::TextAreaWithOneWildcard adapterCurrentText;
    kit::TextAreaWithOneWildcard systemPowerText;
    kit::TextAreaWithOneWildcard voltageText;
    kit::TextAreaWithOneWildcard chargeText;
    kit::TextAreaWithOneWildcard capacityText;
    kit::TextAreaWithOneWildcard batteryCurrentText;
    kit::FlexButton clearBatteryButton;

    kit::Container pumpBox;
    kit::BoxWithBorder pumpFrame;
    kit::TextArea pumpTitle;
    kit::TextAreaWithOneWildcard pumpCurrentText;
    kit::TextAreaWithOneWildcard flowText;
    kit::TextAreaWithOneWildcard volumePumpedText;
    kit::TextAreaWithOneWildcard pumpStatusText;
    kit::TextAreaWithOneWildcard pressureSwitchText;
    kit::TextAreaWithOneWildcard cycleCountText;
    kit::ButtonWithLabel pumpButton;
    kit::FlexButton clearCycleButton;

    kit::Container signalBox;
    kit::BoxWithBorder signalFrame;
    kit::TextArea signalTitle;
    kit::TextArea adcTitle;
    kit::TextAreaWithOneWildcard signalValueText;
    kit::TextAreaWithOneWildcard baselineText;
    kit::TextAreaWithOneWildcard signalMaxText;
    kit::TextAreaWithOneWildcard signalMinText;
    kit::TextAreaWithOneWildcard noiseText;
    kit::TextAreaWithOneWildcard maxDeviationText;
    kit::TextAreaWithOneWildcard ledLevelText;

    kit::TextAreaWithOneWildcard rhSensorText;

    diagnostics_option pressureSwitchOption;
    diagnostics_option rhSensorOption;
    diagnostics_option diagnosticsModeOption;

    Dialog_Yes_No yesNoDialog;

    kit::Unicode rhSensorBuffer[rh_sensor_buffer_size] = {};
    kit::Unicode cycleCountBuffer[cycle_count_buffer_size] = {};
    kit::Unicode firmwareBuffer[firmware_buffer_size] = {};

private:
    void buttonClicked(const kit::AbstractButton& source);
    void flexButtonClicked(const kit::FlexButton& source);

    kit::Callback<diagnosticsViewBase, const kit::AbstractButton&> buttonCallback;
    kit::Callback<diagnosticsViewBase, const kit::FlexButton&> flexButtonCallback;
};
