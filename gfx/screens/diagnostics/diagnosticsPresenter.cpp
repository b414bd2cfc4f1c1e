/*
 * Feeds the diagnostics screen: it reads numbers, flags and the status text from the model,
 * formats them as kit strings and passes them to the view as readouts and options. activate pushes
 * the readouts and options in one pass, and the notify methods refresh single parts later. They
 * take no value from the caller but read the state at the time of the call, so the state must be
 * updated before they run. The button handlers work the other way, changing a settings bit or
 * setting device_command.
 */
#include "screens/diagnostics/diagnosticsPresenter.h"

#include <cmath>
#include <cstring>

#include "kit/Unicode.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "screens/diagnostics/diagnosticsView.h"
#include "ui/float_display.h"
#include "texts/TextIds.h"

namespace {

using Readout = diagnosticsView::Readout;
using Option = diagnosticsView::Option;

constexpr kit::Color start_colour = kit::Color::rgb(0, 255, 0);
constexpr kit::Color stop_colour = kit::Color::rgb(255, 0, 0);

constexpr int text_size = diagnosticsView::value_buffer_size;

// "%d" of a count.
void show_number(diagnosticsView& view, Readout which, int32_t value)
{
    kit::Unicode text[text_size];
    kit::unicode::snprintf(text, text_size, "%d", int(value));
    view.show_readout(which, text);
}

// "%d" of a reading times `scale` (1000: A to mA, W to mW, V to mV), toward
// zero and saturating; a reading that is not a number shows nothing.
void show_scaled(diagnosticsView& view, Readout which, float value, double scale)
{
    // Starts as an empty string, which is what the view receives when the reading is not a number.
    kit::Unicode text[text_size] = {};
    // The product is formed in double and then cut, not rounded: 0.1239 A times 1000 is about
    // 123.9 and shows as 123. NaN is kept out because it has no integer value to show.
    if (!std::isnan(value)) kit::unicode::snprintf(text, text_size, "%d", int(saturating_trunc(double(value) * scale)));
    view.show_readout(which, text);
}

void show_thousandths(diagnosticsView& view, Readout which, float value) { show_scaled(view, which, value, 1000.0); }
void show_whole(diagnosticsView& view, Readout which, float value) { show_scaled(view, which, value, 1.0); }

}  // namespace

diagnosticsPresenter::diagnosticsPresenter(diagnosticsView& v) : view(v) {}

// Both accessors go through the model pointer on each call, so the model must be set before
// activate, a notify method or a button handler runs. They return references, which lets the
// toggle handlers change the model's settings in place.
DeviceState& diagnosticsPresenter::state_() { return model->device_state(); }
DeviceSettings& diagnosticsPresenter::settings_() { return model->device_settings(); }

void diagnosticsPresenter::activate()
{
    view.connect_side_menu(model);

    notify_adapter_current_changed();
    notify_battery_current_changed();
    notify_system_power_changed();
    notify_battery_voltage_changed();
    notify_battery_charge_changed();
    notify_battery_capacity_changed();
    notify_pump_current_changed();
    notify_pump_flow_changed();
    notify_pump_volume_changed();
    notify_pump_status_changed();
    notify_pressure_switch_changed();
    notify_cycle_count_changed();
    notify_diagnostics_mode_changed();
    // Forced, because an unforced call writes only the values that differ from the previous state
    // and would leave the others unwritten on a newly activated screen.
    notify_signal_values(true);

    kit::Unicode firmware[text_size];
    kit::unicode::fromLatin1(firmware, text_size, firmware_version);
    view.show_readout(Readout::firmware, firmware);
    notify_rh_sensor_changed();
    notify_pressure_switch_option_changed();
    notify_rh_sensor_option_changed();
}

void diagnosticsPresenter::notify_diagnostics_mode_changed()
{
    view.show_option(Option::diagnostics_mode, (settings_().display_flags & display_diagnostics) != 0);
}

void diagnosticsPresenter::notify_pump_volume_changed()
{
    show_whole(view, Readout::volume_pumped, state_().pump_volume_ml);
}

void diagnosticsPresenter::notify_pump_current_changed()
{
    show_thousandths(view, Readout::pump_current, state_().pump_current_a);
}

void diagnosticsPresenter::notify_pump_flow_changed() { show_whole(view, Readout::flow, state_().pump_flow_ml_min); }

void diagnosticsPresenter::notify_pump_status_changed()
{
    const char* status = state_().pump_status_text;
    kit::Unicode text[text_size] = {};
    if (status != nullptr) {
        // A status longer than longest_status is dropped whole, not cut, and the readout keeps
        // what it showed before. A null status, by contrast, goes on to clear the readout.
        if (std::strlen(status) > std::size_t(longest_status)) return;
        kit::unicode::fromUtf8(text, text_size, status);
    }
    view.show_readout(Readout::pump_status, text);
}

void diagnosticsPresenter::notify_activity_changed()
{
    // The button offers the next action, not the current one: green start while idle, red stop
    // during any other activity. pumpButtonPressed uses the same idle test, so the two must change
    // together.
    const bool idle = state_().activity == activity_idle;
    view.show_pump_button(idle ? TextId::button_start : TextId::button_stop, idle ? start_colour : stop_colour);
}

void diagnosticsPresenter::notify_cycle_count_changed()
{
    show_number(view, Readout::cycle_count, state_().cycle_count);
}

void diagnosticsPresenter::notify_adapter_current_changed()
{
    show_thousandths(view, Readout::adapter_current, state_().adapter_current_a);
}

void diagnosticsPresenter::notify_battery_current_changed()
{
    const DeviceState& s = state_();
    kit::Unicode text[text_size] = {};
    if (!std::isnan(s.battery_current_a)) {
        // The word comes from the battery_charging flag and not from the sign of the current. With
        // the flag set, 0.25 A shows as "250 mA CHARGE"; with it at zero, as "250 mA DRAIN". A
        // negative current keeps its minus sign.
        kit::unicode::snprintf(text, text_size, s.battery_charging != 0 ? "%d mA CHARGE" : "%d mA DRAIN",
                               int(saturating_trunc(double(s.battery_current_a) * 1000.0)));
    }
    view.show_readout(Readout::battery_current, text);
}

void diagnosticsPresenter::notify_system_power_changed()
{
    show_thousandths(view, Readout::system_power, state_().system_power_w);
}

void diagnosticsPresenter::notify_battery_voltage_changed()
{
    show_thousandths(view, Readout::voltage, state_().battery_voltage_v);
}

void diagnosticsPresenter::notify_battery_charge_changed()
{
    show_whole(view, Readout::charge, state_().battery_charge_mah);
}

void diagnosticsPresenter::notify_battery_capacity_changed()
{
    show_whole(view, Readout::capacity, state_().battery_capacity_mah);
}

void diagnosticsPresenter::notify_pressure_switch_changed()
{
    show_number(view, Readout::pressure_switch, state_().pressure_switch);
}

void diagnosticsPresenter::notify_signal_values(bool force)
{
    const DeviceState& now = state_();
    const DeviceState& before = model->previous_state();
    struct SignalRow {
        int32_t now, before;
        Readout readout;
    };
    // Pairs the current and previous value of each signal with its readout, so a further signal
    // needs only one more row here.
    const SignalRow rows[] = {
        {now.signal_value, before.signal_value, Readout::signal_value},
        {now.signal_baseline, before.signal_baseline, Readout::baseline},
        {now.signal_max, before.signal_max, Readout::signal_max},
        {now.signal_min, before.signal_min, Readout::signal_min},
        {now.signal_noise_pp, before.signal_noise_pp, Readout::noise},
        {now.signal_max_deviation, before.signal_max_deviation, Readout::max_deviation},
        {now.led_level, before.led_level, Readout::led_level},
    };
    for (const SignalRow& row : rows) {
        // Relies on the model's previous state still holding the earlier values. If only led_level
        // went from 40 to 41, an unforced call rewrites that one readout and leaves the other six
        // alone.
        if (force || row.now != row.before) show_number(view, row.readout, row.now);
    }
}

void diagnosticsPresenter::notify_rh_sensor_changed()
{
    const RhSensorBlock& sensor = state_().rh_sensor;
    kit::Unicode text[text_size];
    // Both values are stored in hundredths, and each is padded to at least six characters with two
    // decimals: 4523 and 2150 give " 45.23%  21.50 'C".
    kit::unicode::snprintf(text, diagnosticsView::rh_sensor_buffer_size, "%6.2f%% %6.2f 'C",
                           double(sensor.rh_x100) / 100.0, double(sensor.temperature_x100) / 100.0);
    view.show_readout(Readout::rh_sensor, text);
}

void diagnosticsPresenter::notify_pressure_switch_option_changed()
{
    view.show_option(Option::pressure_switch, (settings_().hw_options & hw_pressure_switch) != 0);
}

void diagnosticsPresenter::notify_rh_sensor_option_changed()
{
    view.show_option(Option::rh_sensor, (settings_().hw_options & hw_rh_sensor) != 0);
}

void diagnosticsPresenter::pumpButtonPressed()
{
    // Chooses the command from the activity at the moment of the press. The button's label and
    // colour are not touched here; they change through notify_activity_changed.
    device_command = state_().activity == activity_idle ? command_start_test : command_stop_test;
}

void diagnosticsPresenter::pressureSwitchTogglePressed()
{
    // The exclusive or flips this one bit and keeps the other hardware options. The view is then
    // refreshed from the stored setting, so it shows what the model holds.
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
    // Clears the bit instead of flipping it as the two option handlers do, so the mode is off
    // after a press whatever it was before; the other display flags keep their values.
    settings_().display_flags &= ~display_diagnostics;
    notify_diagnostics_mode_changed();
}
