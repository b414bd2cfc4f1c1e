#pragma once
// The logic of the system diagnostics screen: it owns the text buffers of the
// readouts, fills each from the device state when the Model reports its
// change, and runs the pump button and the option toggles.
#include <cstdint>

#include "kit/Types.h"
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class diagnosticsView;
struct DeviceSettings;
struct DeviceState;

class diagnosticsPresenter : public kit::Presenter, public ModelListener {
public:
    static constexpr int value_buffer_size = 125;
    static constexpr int short_buffer_size = 16;  // the pressure switch and the LED level
    // The longest pump status that is shown; a longer one leaves the text as it was.
    static constexpr int longest_status = 62;
    static constexpr const char* firmware_version = "4.21";

    explicit diagnosticsPresenter(diagnosticsView& v);

    void activate() override;
    void deactivate() override {}

    void notify_diagnostics_mode_changed() override;
    void notify_pump_volume_changed() override;
    void notify_pump_current_changed() override;
    void notify_pump_flow_changed() override;
    void notify_pump_status_changed() override;
    void notify_activity_changed() override;
    void notify_cycle_count_changed() override;
    void notify_adapter_current_changed() override;
    void notify_battery_current_changed() override;
    void notify_system_power_changed() override;
    void notify_battery_voltage_changed() override;
    void notify_battery_charge_changed() override;
    void notify_battery_capacity_changed() override;
    void notify_pressure_switch_changed() override;
    void notify_signal_values(bool force) override;
    void notify_rh_sensor_changed() override;
    void notify_pressure_switch_option_changed() override;
    void notify_rh_sensor_option_changed() override;

    // The buttons and toggles.
    void pumpButtonPressed();
    void pressureSwitchTogglePressed();
    void rhSensorTogglePressed();
    void diagnosticsModeTogglePressed();

private:
    DeviceState& state_();
    DeviceSettings& settings_();

    diagnosticsView& view;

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
