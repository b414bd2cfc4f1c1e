#pragma once
// What a screen hears from the Model: one operation per watched change of the
// device records, plus the per-tick calls of the application. Every operation
// does nothing unless a presenter overrides it. The order of the operations is
// fixed; presenters list their overrides in the same order.
#include <cstdint>

class Model;

class ModelListener {
public:
    virtual ~ModelListener() = default;

    // The screen transition hands the Model to the new presenter.
    void bind(Model* m) { model = m; }

    virtual void notify_tick() {}
    virtual void notify_rh_display_changed() {}
    virtual void notify_simulation_mode_changed() {}
    virtual void notify_verification_test_changed() {}
    virtual void notify_manual_bottle_sample_changed() {}
    virtual void notify_temperature_unit_changed() {}
    virtual void notify_stop_when_clean_changed() {}
    virtual void notify_pressure_unit_changed() {}
    virtual void notify_diagnostics_mode_changed() {}
    virtual void notify_test_type_changed(int test_type) { (void)test_type; }
    virtual void notify_pump_volume_changed() {}
    virtual void notify_pump_current_changed() {}
    virtual void notify_pump_flow_changed() {}
    virtual void notify_pump_status_changed() {}
    virtual void notify_activity_changed() {}
    virtual void notify_cycle_count_changed() {}
    virtual void notify_bottle_fluid_required_changed() {}
    virtual void notify_manual_flush_changed() {}
    virtual void notify_status_bit3_changed() {}
    virtual void notify_progress_changed() {}
    virtual void notify_adapter_current_changed() {}
    virtual void notify_battery_current_changed() {}
    virtual void notify_system_power_changed() {}
    virtual void notify_battery_voltage_changed() {}
    virtual void notify_battery_percent_changed() {}
    virtual void notify_battery_charge_changed() {}
    virtual void notify_battery_capacity_changed() {}
    virtual void notify_pressure_switch_changed() {}
    // Every tick with force = false; presenters call it with true when they activate.
    virtual void notify_signal_values(bool force) { (void)force; }
    virtual void notify_sample_volume_changed() {}
    virtual void notify_flush_time_changed() {}
    virtual void notify_wait_time_changed() {}
    virtual void notify_repeat_count_changed() {}
    virtual void notify_confirmations_changed() {}
    virtual void notify_bottle_size_changed() {}
    virtual void notify_animation_tick() {}
    virtual void notify_clock_changed() {}
    virtual void notify_wrd6_volumes_changed() {}
    virtual void notify_reporting_format_changed(int format) { (void)format; }
    // The print options and the calibration date are not watched by the Model;
    // presenters call these themselves.
    virtual void notify_print_automatically_changed() {}
    virtual void notify_print_detailed_counts_changed() {}
    virtual void notify_print_test_reference_changed() {}
    virtual void notify_print_space_for_notes_changed() {}
    virtual void notify_rh_sensor_changed() {}
    virtual void notify_rh_changed() {}
    virtual void notify_temperature_changed() {}
    virtual void notify_pressure_changed() {}
    // A new result: status bit 1 rose.
    virtual void notify_result() {}
    // Status bit 0 toggled; `result_active` is its new value.
    virtual void notify_measuring_changed(bool result_active) { (void)result_active; }
    virtual void notify_usb_state_changed() {}
    virtual void notify_calibration_due_changed() {}
    virtual void notify_pressure_switch_option_changed() {}
    virtual void notify_printer_option_changed() {}
    virtual void notify_rh_sensor_option_changed() {}
    virtual void notify_language_changed() {}
    virtual void notify_assert_message(const char* text) { (void)text; }
    // The reporting format of the Model's selected result changed.
    virtual void notify_displayed_format_changed() {}

protected:
    Model* model = nullptr;
};
