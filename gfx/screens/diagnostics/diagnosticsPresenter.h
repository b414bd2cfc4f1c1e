#pragma once
// The logic of the system diagnostics screen: it writes the text of each
// readout from the device state when the Model reports its change, and runs
// the pump button and the option toggles.
#include <cstdint>

#include "kit/Types.h"
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class diagnosticsView;
struct DeviceSettings;
struct DeviceState;

class diagnosticsPresenter : public kit::Presenter, public ModelListener {
public:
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
};
