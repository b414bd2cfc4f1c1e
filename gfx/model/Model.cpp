/*
 * Turns differences between the live device records and the copies from the previous tick into
 * calls on the bound listener. A tick compares the settings first, then the live state, then the
 * format of the selected result, so what the settings checks write into the state is in place when
 * the state is compared. tick() does not renew the copies; remember_records() has to follow it, or
 * the next tick reports the same changes again.
 */
#include "model/Model.h"

#include "codes/CodeStandards.h"
#include "model/ModelListener.h"
#include "model/SimulatedDevice.h"

namespace {

Model* g_model = nullptr;

// Stands in for a missing listener, so that the Model's own updates (codes,
// device name, derived volumes) still happen before the first screen exists.
ModelListener g_nobody;

// XOR leaves the bits that differ: 0x13 against 0x11 leaves 0x02, so only a test for that bit is
// true.
bool toggled(uint32_t now, uint32_t before, uint32_t bit) { return ((now ^ before) & bit) != 0; }

}  // namespace

Model::Model()
    : state_(&state), settings_(&settings), selected_result_(empty_measurement_result()), previous_settings_(),
      previous_state_(state), previous_selected_result_(empty_measurement_result())
{
    // The previous copies are taken before the simulated device sets its
    // starting values: the first tick reports all of them.
    previous_settings_ = settings;
    g_model = this;
    init_simulated_device();
}

Model::~Model()
{
    // A Model that has since been replaced must not clear its successor's registration.
    if (g_model == this) g_model = nullptr;
}

Model* Model::instance() { return g_model; }

// The index list and the selection refer to positions in result_history, so they are reset
// together with it. Old entries stay in history_indices_, but a count of zero makes none of them
// valid.
void Model::erase_history()
{
    result_history.clear();
    history_index_count_ = 0;
    selected_history_index_ = no_history_index;
}

void Model::set_history_index_count(int32_t count)
{
    // Keeps the count within the array, since readers take that many entries as valid: 250 becomes
    // 200, -3 becomes 0.
    if (count < 0) count = 0;
    if (count > history_list_size) count = history_list_size;
    history_index_count_ = count;
}

// Looked up again for each call, so a listener bound during a notification receives the ones that
// follow.
ModelListener& Model::target() { return listener_ ? *listener_ : g_nobody; }

// Anything written between a field's comparison and this copy becomes the old value without being
// reported.
void Model::remember_records()
{
    previous_selected_result_ = selected_result_;
    previous_state_ = *state_;
    previous_settings_ = *settings_;
}

// Without the WRD6 option this acts only on a bottle test whose manual sample flag is clear;
// otherwise it leaves both volumes as they are.
void Model::derive_test_volumes()
{
    DeviceSettings& s = *settings_;
    if ((s.hw_options & hw_wrd6) == 0) {
        if (s.test_type != test_bottle || (s.ui_flags & ui_manual_bottle_sample) != 0) return;
        s.flush_volume_ml = 30;
        // From 200 ml up the sample is 100 ml, and a custom fluid amount is not looked at.
        if (s.bottle_size_ml >= 200) {
            s.sample_volume_ml = 100;
        } else if (s.custom_fluid_set) {
            // The 30 ml flush is taken out of the custom amount: 80 ml leaves a 50 ml sample.
            s.sample_volume_ml = s.custom_fluid_ml - 30;
        } else {
            s.sample_volume_ml = 40;
        }
        return;
    }
    // Every test type other than the bottle test uses the online table. Entry 0 is the flush
    // volume and entry 2 the sample volume.
    const auto& params = s.test_type == test_bottle ? s.wrd6_bottle_params : s.wrd6_online_params;
    s.flush_volume_ml = params[0];
    s.sample_volume_ml = params[2];
}

void Model::tick()
{
    check_settings();
    check_state();
    // Compared last, so a selected result that a listener replaces during the checks above is
    // still reported in this tick.
    if (selected_result_.reporting_format != previous_selected_result_.reporting_format) {
        target().notify_displayed_format_changed();
    }
}

// The settings. A listener may change the records, and a later check sees
// that change in the same tick.
void Model::check_settings()
{
    DeviceSettings& s = *settings_;
    const DeviceSettings& p = previous_settings_;

    if (s.reporting_format != p.reporting_format) {
        // The state's format and codes are brought up to date before the call, so the listener can
        // already read codes in the new format.
        state_->reporting_format = s.reporting_format;
        compute_codes(state_->codes, state_->current_result.counts, static_cast<uint32_t>(s.reporting_format),
                      (s.ui_flags & ui_exclude_size_a) != 0);
        target().notify_reporting_format_changed(s.reporting_format);
    }

    if (s.hw_options != p.hw_options) {
        if (toggled(s.hw_options, p.hw_options, hw_pressure_switch)) target().notify_pressure_switch_option_changed();
        if (toggled(s.hw_options, p.hw_options, hw_rh_sensor)) target().notify_rh_sensor_option_changed();
        if (toggled(s.hw_options, p.hw_options, hw_printer)) target().notify_printer_option_changed();
        if (toggled(s.hw_options, p.hw_options, hw_wrd6)) {
            set_device_name(s.device_name, (s.hw_options & hw_wrd6) ? "WRD6 PC SIMULATOR" : "QRT9 PC SIMULATOR");
        }
    }

    // Without a humidity sensor there is no water content to show.
    if ((s.hw_options & hw_rh_sensor) == 0) s.ui_flags &= ~ui_show_water_content;

    // Compared after the masking above: removing the humidity sensor while water content is shown
    // reports both the option change and the display change in one tick.
    if (s.ui_flags != p.ui_flags) {
        if (toggled(s.ui_flags, p.ui_flags, ui_show_water_content)) target().notify_rh_display_changed();
        if (toggled(s.ui_flags, p.ui_flags, ui_simulation)) target().notify_simulation_mode_changed();
        if (toggled(s.ui_flags, p.ui_flags, ui_verification_test)) target().notify_verification_test_changed();
        if (toggled(s.ui_flags, p.ui_flags, ui_stop_when_clean)) target().notify_stop_when_clean_changed();
        if (toggled(s.ui_flags, p.ui_flags, ui_manual_bottle_sample)) target().notify_manual_bottle_sample_changed();
    }

    if (s.display_flags != p.display_flags) {
        if (toggled(s.display_flags, p.display_flags, display_fahrenheit)) target().notify_temperature_unit_changed();
        if (toggled(s.display_flags, p.display_flags, display_psi)) target().notify_pressure_unit_changed();
        if (toggled(s.display_flags, p.display_flags, display_diagnostics)) target().notify_diagnostics_mode_changed();
    }

    if (s.wrd6_online_params != p.wrd6_online_params || s.wrd6_bottle_params != p.wrd6_bottle_params) {
        target().notify_wrd6_volumes_changed();
        // Runs before the sample volume is compared below, so a volume taken from the changed
        // table is reported in this same tick.
        derive_test_volumes();
    }

    if (s.sample_volume_ml != p.sample_volume_ml) target().notify_sample_volume_changed();
    if (s.flush_time_s != p.flush_time_s) target().notify_flush_time_changed();
    if (s.wait_time_s != p.wait_time_s) target().notify_wait_time_changed();
    if (s.repeat_count != p.repeat_count) target().notify_repeat_count_changed();
    if (s.confirmations != p.confirmations) target().notify_confirmations_changed();
    if (s.test_type != p.test_type) {
        derive_test_volumes();
        target().notify_test_type_changed(s.test_type);
    }
    if (s.language != p.language) target().notify_language_changed();
    if (s.bottle_size_ml != p.bottle_size_ml) {
        target().notify_bottle_size_changed();
        derive_test_volumes();
    }
    if (s.custom_fluid_ml != p.custom_fluid_ml) derive_test_volumes();
    if (s.custom_fluid_set != p.custom_fluid_set) derive_test_volumes();
}

// The live state. Floats compare as unequal when either is
// NaN, so a NaN reading counts as changed on every tick.
void Model::check_state()
{
    const DeviceState& s = *state_;
    const DeviceState& p = previous_state_;

    if (s.status != p.status) {
        // Only the rising edge counts as a new result: 0x11 to 0x13 reports one, 0x13 to 0x11 does
        // not. The bit must be seen clear on one tick before the next result is noticed.
        if (toggled(s.status, p.status, status_result_ready) && (s.status & status_result_ready)) {
            target().notify_result();
        }
        if (toggled(s.status, p.status, status_manual_flush)) target().notify_manual_flush_changed();
        if (toggled(s.status, p.status, status_bit3)) target().notify_status_bit3_changed();
        if (toggled(s.status, p.status, status_result_active)) {
            target().notify_measuring_changed((s.status & status_result_active) != 0);
        }
    }

    if (s.pump_volume_ml != p.pump_volume_ml) target().notify_pump_volume_changed();
    if (s.pump_current_a != p.pump_current_a) target().notify_pump_current_changed();
    if (s.pump_flow_ml_min != p.pump_flow_ml_min) target().notify_pump_flow_changed();
    // Only the pointer counts: a new text in the same buffer is no change.
    if (s.pump_status_text != p.pump_status_text) target().notify_pump_status_changed();
    if (s.activity != p.activity) target().notify_activity_changed();
    if (s.pressure_switch != p.pressure_switch) target().notify_pressure_switch_changed();
    if (s.cycle_count != p.cycle_count) target().notify_cycle_count_changed();
    if (s.fluid_required_ml != p.fluid_required_ml) target().notify_bottle_fluid_required_changed();

    if (s.adapter_current_a != p.adapter_current_a) target().notify_adapter_current_changed();
    if (s.battery_current_a != p.battery_current_a) target().notify_battery_current_changed();
    if (s.system_power_w != p.system_power_w) target().notify_system_power_changed();
    if (s.battery_voltage_v != p.battery_voltage_v) target().notify_battery_voltage_changed();
    if (s.battery_percent != p.battery_percent) target().notify_battery_percent_changed();
    if (s.battery_charge_mah != p.battery_charge_mah) target().notify_battery_charge_changed();
    if (s.battery_capacity_mah != p.battery_capacity_mah) target().notify_battery_capacity_changed();

    target().notify_signal_values(false);

    if (s.progress_permille != p.progress_permille) target().notify_progress_changed();
    if (!(s.rh_sensor == p.rh_sensor)) target().notify_rh_sensor_changed();
    // Humidity and temperature are watched in the current result, so they are reported when a
    // result with new values is in place; a change of the state's own rh_x100 alone triggers
    // nothing.
    if (s.current_result.rh_x100 != p.current_result.rh_x100) target().notify_rh_changed();
    if (s.current_result.temperature_x100 != p.current_result.temperature_x100) target().notify_temperature_changed();
    if (s.pressure_bar != p.pressure_bar) target().notify_pressure_changed();
    if (s.usb_state != p.usb_state) target().notify_usb_state_changed();
    if (s.clock != p.clock) target().notify_clock_changed();
}
