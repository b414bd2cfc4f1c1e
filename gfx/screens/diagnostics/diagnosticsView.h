#pragma once
// The system diagnostics screen: the layout with its buttons wired to the
// presenter, and the two clear questions asked in the yes/no dialog.
#include "kit/Callback.h"
#include "screens/diagnostics/diagnosticsViewBase.h"

class diagnosticsView : public diagnosticsViewBase {
public:
    diagnosticsView();

    // The questions whether to clear the battery parameters or the cycle
    // counter. Either answer just closes the dialog: the instrument's own
    // software clears them, not this user interface.
    void clear_battery_pressed();
    void clear_cycle_pressed();

protected:
    void pumpButtonClicked() override;
    void pressureSwitchToggleClicked() override;
    void rhSensorToggleClicked() override;
    void diagnosticsModeToggleClicked() override;
    void clearBatteryClicked() override { clear_battery_pressed(); }
    void clearCycleClicked() override { clear_cycle_pressed(); }

private:
    void ask(kit::TypedTextId question, Dialog_Yes_No::AnswerCallback& answer);
    void batteryAnswer(bool) {}
    void cycleAnswer(bool) {}

    kit::Callback<diagnosticsView, bool> batteryAnswerCallback;
    kit::Callback<diagnosticsView, bool> cycleAnswerCallback;
};
