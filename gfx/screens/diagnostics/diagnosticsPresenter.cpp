#include "screens/diagnostics/diagnosticsPresenter.h"

#include <cmath>
#include <cstring>

#include "kit/TypedText.h"
#include "kit/Unicode.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "screens/diagnostics/diagnosticsView.h"
#include "ui/float_display.h"
#include "texts/TextIds.h"

namespace {

constexpr kit::Color start_colour = kit::Color::rgb(0, 255, 0);
constexpr kit::Color stop_colour = kit::Color::rgb(255, 0, 0);

// "%d" of a count; the text is redrawn.
template <std::size_t N>
void show_number(kit::Unicode (&buffer)[N], kit::TextArea& text, int32_t value)
{
    kit::unicode::snprintf(buffer, N, "%d", int(value));
    text.invalidate();
}

// "%d" of a reading in a base unit times 1000 (A to mA, W to mW, V to mV),
// toward zero and saturating; a reading that is not a number shows nothing.
template <std::size_t N>
void show_thousandths(kit::Unicode (&buffer)[N], kit::TextArea& text, float value)
{
    if (std::isnan(value)) {
        buffer[0] = 0;
    } else {
        kit::unicode::snprintf(buffer, N, "%d", int(saturating_trunc(double(value) * 1000.0)));
    }
    text.invalidate();
}

// "%d" of a reading, toward zero and saturating; not a number shows nothing.
template <std::size_t N>
void show_whole(kit::Unicode (&buffer)[N], kit::TextArea& text, float value)
{
    if (std::isnan(value)) {
        buffer[0] = 0;
    } else {
        kit::unicode::snprintf(buffer, N, "%d", int(saturating_trunc(double(value))));
    }
    text.invalidate();
}

} // namespace

diagnosticsPresenter::diagnosticsPresenter(diagnosticsView& v) : view(v) {}

DeviceState& diagnosticsPresenter::state_() { return model->device_state(); }
DeviceSettings& diagnosticsPresenter::settings_() { return model->device_settings(); }

void diagnosticsPresenter::activate()
{
    view.sideMenu.bind(model);

    view.adapterCurrentText.setWildcard(adapterCurrentBuffer);
    notify_adapter_current_changed();
    view.batteryCurrentText.setWildcard(batteryCurrentBuffer);
    notify_battery_current_changed();
    view.systemPowerText.setWildcard(systemPowerBuffer);
    notify_system_power_changed();
    view.voltageText.setWildcard(voltageBuffer);
    notify_battery_voltage_changed();
    view.chargeText.setWildcard(chargeBuffer);
    notify_battery_charge_changed();
    view.capacityText.setWildcard(capacityBuffer);
    notify_battery_capacity_changed();
    view.pumpCurrentText.setWildcard(pumpCurrentBuffer);
    notify_pump_current_changed();
    view.flowText.setWildcard(flowBuffer);
    notify_pump_flow_changed();
    view.volumePumpedText.setWildcard(volumePumpedBuffer);
    notify_pump_volume_changed();
    view.pumpStatusText.setWildcard(pumpStatusBuffer);
    notify_pump_status_changed();
    view.pressureSwitchText.setWildcard(pressureSwitchBuffer);
    notify_pressure_switch_changed();
    notify_cycle_count_changed();
    notify_diagnostics_mode_changed();

    view.signalValueText.setWildcard(signalValueBuffer);
    view.baselineText.setWildcard(baselineBuffer);
    view.signalMaxText.setWildcard(signalMaxBuffer);
    view.signalMinText.setWildcard(signalMinBuffer);
    view.noiseText.setWildcard(noiseBuffer);
    view.maxDeviationText.setWildcard(maxDeviationBuffer);
    view.ledLevelText.setWildcard(ledLevelBuffer);
    notify_signal_values(true);

    kit::unicode::fromLatin1(view.firmwareBuffer, diagnosticsView::firmware_buffer_size, firmware_version);
    view.firmwareText.invalidate();
    notify_rh_sensor_changed();
    notify_pressure_switch_option_changed();
    notify_rh_sensor_option_changed();
}

void diagnosticsPresenter::notify_diagnostics_mode_changed()
{
    view.diagnosticsModeOption.toggle.forceState((settings_().display_flags & display_diagnostics) != 0);
    view.diagnosticsModeOption.toggle.invalidate();
}

void diagnosticsPresenter::notify_pump_volume_changed()
{
    show_whole(volumePumpedBuffer, view.volumePumpedText, state_().pump_volume_ml);
}

void diagnosticsPresenter::notify_pump_current_changed()
{
    show_thousandths(pumpCurrentBuffer, view.pumpCurrentText, state_().pump_current_a);
}

void diagnosticsPresenter::notify_pump_flow_changed()
{
    show_whole(flowBuffer, view.flowText, state_().pump_flow_ml_min);
}

void diagnosticsPresenter::notify_pump_status_changed()
{
    const char* status = state_().pump_status_text;
    if (status == nullptr) {
        pumpStatusBuffer[0] = 0;
    } else if (std::strlen(status) <= std::size_t(longest_status)) {
        kit::unicode::fromUtf8(pumpStatusBuffer, value_buffer_size, status);
    }
    view.pumpStatusText.invalidate();
}

void diagnosticsPresenter::notify_activity_changed()
{
    const bool idle = state_().activity == activity_idle;
    view.pumpButton.setLabelText(kit::TypedText(idle ? TextId::button_start : TextId::button_stop));
    view.pumpButton.setLabelColor(idle ? start_colour : stop_colour);
    view.pumpButton.invalidate();
}

void diagnosticsPresenter::notify_cycle_count_changed()
{
    show_number(view.cycleCountBuffer, view.cycleCountText, state_().cycle_count);
}

void diagnosticsPresenter::notify_adapter_current_changed()
{
    show_thousandths(adapterCurrentBuffer, view.adapterCurrentText, state_().adapter_current_a);
}

void diagnosticsPresenter::notify_battery_current_changed()
{
    const DeviceState& s = state_();
    if (std::isnan(s.battery_current_a)) {
        batteryCurrentBuffer[0] = 0;
    } else {
        kit::unicode::snprintf(batteryCurrentBuffer, value_buffer_size,
                               s.battery_charging != 0 ? "%d mA CHARGE" : "%d mA DRAIN",
                               int(saturating_trunc(double(s.battery_current_a) * 1000.0)));
    }
    view.batteryCurrentText.invalidate();
}

void diagnosticsPresenter::notify_system_power_changed()
{
    show_thousandths(systemPowerBuffer, view.systemPowerText, state_().system_power_w);
}

void diagnosticsPresenter::notify_battery_voltage_changed()
{
    show_thousandths(voltageBuffer, view.voltageText, state_().battery_voltage_v);
}

void diagnosticsPresenter::notify_battery_charge_changed()
{
    show_whole(chargeBuffer, view.chargeText, state_().battery_charge_mah);
}

void diagnosticsPresenter::notify_battery_capacity_changed()
{
    show_whole(capacityBuffer, view.capacityText, state_().battery_capacity_mah);
}

void diagnosticsPresenter::notify_pressure_switch_changed()
{
    show_number(pressureSwitchBuffer, view.pressureSwitchText, state_().pressure_switch);
}

void diagnosticsPresenter::notify_signal_values(bool force)
{
    const DeviceState& now = state_();
    const DeviceState& before = model->previous_state();
    struct SignalRow {
        int32_t now, before;
        kit::Unicode* buffer;
        std::size_t size;
        kit::TextArea& text;
    };
    const SignalRow rows[] = {
        {now.signal_value, before.signal_value, signalValueBuffer, value_buffer_size, view.signalValueText},
        {now.signal_baseline, before.signal_baseline, baselineBuffer, value_buffer_size, view.baselineText},
        {now.signal_max, before.signal_max, signalMaxBuffer, value_buffer_size, view.signalMaxText},
        {now.signal_min, before.signal_min, signalMinBuffer, value_buffer_size, view.signalMinText},
        {now.signal_noise_pp, before.signal_noise_pp, noiseBuffer, value_buffer_size, view.noiseText},
        {now.signal_max_deviation, before.signal_max_deviation, maxDeviationBuffer, value_buffer_size,
         view.maxDeviationText},
        {now.led_level, before.led_level, ledLevelBuffer, short_buffer_size, view.ledLevelText},
    };
    for (const SignalRow& row : rows) {
        if (!force && row.now == row.before) continue;
        kit::unicode::snprintf(row.buffer, row.size, "%d", int(row.now));
        row.text.invalidate();
    }
}

void diagnosticsPresenter::notify_rh_sensor_changed()
{
    const RhSensorBlock& sensor = state_().rh_sensor;
    kit::unicode::snprintf(view.rhSensorBuffer, diagnosticsView::rh_sensor_buffer_size, "%6.2f%% %6.2f 'C",
                           double(sensor.rh_x100) / 100.0, double(sensor.temperature_x100) / 100.0);
    view.rhSensorText.invalidate();
}

void diagnosticsPresenter::notify_pressure_switch_option_changed()
{
    view.pressureSwitchOption.toggle.forceState((settings_().hw_options & hw_pressure_switch) != 0);
    view.pressureSwitchOption.toggle.invalidate();
}

void diagnosticsPresenter::notify_rh_sensor_option_changed()
{
    view.rhSensorOption.toggle.forceState((settings_().hw_options & hw_rh_sensor) != 0);
    view.rhSensorOption.toggle.invalidate();
}

void diagnosticsPresenter::pumpButtonPressed()
{
    device_command = state_().activity == activity_idle ? command_start_test : command_stop_test;
}

void diagnosticsPresenter::pressureSwitchTogglePressed()
{
    settings_().hw_options ^= hw_pressure_switch;
    notify_pressure_switch_option_changed();
}

void diagnosticsPresenter::rhSensorTogglePressed()
{
    settings_().hw_options ^= hw_rh_sensor;
    notify_rh_sensor_option_changed();
}

void diagnosticsPresenter::diagnosticsModeTogglePressed()
{
    settings_().display_flags &= ~display_diagnostics;
    notify_diagnostics_mode_changed();
}
