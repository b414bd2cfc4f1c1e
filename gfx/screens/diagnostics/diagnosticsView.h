#pragma once
// The system diagnostics screen: the layout with its buttons wired to the
// presenter, the texts of the readouts that the presenter fills, and the two
// clear questions asked in the yes/no dialog.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Color.h"
#include "kit/Types.h"
#include "screens/diagnostics/diagnosticsViewBase.h"

class Model;

class diagnosticsView : public diagnosticsViewBase {
public:
    static constexpr int value_buffer_size = 125;
    static constexpr int short_buffer_size = 16;  // the pressure switch and the LED level

    // The readouts, each a text with one wildcard.
    enum class Readout {
        adapter_current,
        battery_current,
        system_power,
        voltage,
        charge,
        capacity,
        pump_current,
        flow,
        volume_pumped,
        pump_status,
        pressure_switch,
        cycle_count,
        signal_value,
        baseline,
        signal_max,
        signal_min,
        noise,
        max_deviation,
        led_level,
        rh_sensor,
        firmware,
    };
    // The option rows, each with a toggle.
    enum class Option { pressure_switch, rh_sensor, diagnostics_mode };

    diagnosticsView();

    void connect_side_menu(Model* model) { sideMenu.bind(model); }
    // A readout's text (cut to its buffer), redrawn.
    void show_readout(Readout which, const char16_t* text);
    void show_pump_button(kit::TypedTextId label, kit::Color colour);
    void show_option(Option which, bool on);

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

    kit::Unicode adapterCurrentBuffer[value_buffer_size] = {};
    kit::Unicode batteryCurrentBuffer[value_buffer_size] = {};
    kit::Unicode systemPowerBuffer[value_buffer_size] = {};
    kit::Unicode voltageBuffer[value_buffer_size] = {};
    kit::Unicode chargeBuffer[value_buffer_size] = {};
    kit::Unicode capacityBuffer[value_buffer_size] = {};
    kit::Unicode pumpCurrentBuffer[value_buffer_size] = {};
    kit::Unicode flowBuffer[value_buffer_size] = {};
    kit::Unicode volumePumpedBuffer[value_buffer_size] = {};
    kit::Unicode pumpStatusBuffer[value_buffer_size] = {};
    kit::Unicode pressureSwitchBuffer[short_buffer_size] = {};
    kit::Unicode signalValueBuffer[value_buffer_size] = {};
    kit::Unicode baselineBuffer[value_buffer_size] = {};
    kit::Unicode signalMaxBuffer[value_buffer_size] = {};
    kit::Unicode signalMinBuffer[value_buffer_size] = {};
    kit::Unicode noiseBuffer[value_buffer_size] = {};
    kit::Unicode maxDeviationBuffer[value_buffer_size] = {};
    kit::Unicode ledLevelBuffer[short_buffer_size] = {};
};
