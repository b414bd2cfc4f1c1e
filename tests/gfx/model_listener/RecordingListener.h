/*
 * Turns the listener interface into a list of strings that a test can compare as a whole. The two
 * macros generate one override per operation; each builds its text and hands it to record(), which
 * appends it and then runs the hook. Tests read the list directly or through changes() and
 * count(), and call clear() between ticks.
 */
#pragma once
// A listener that writes down every operation it receives, with its
// argument, in the order of the calls; an optional hook runs inside each call.
#include <functional>
#include <string>
#include <vector>

#include "model/ModelListener.h"

class RecordingListener : public ModelListener {
public:
    // An operation without argument is stored as its bare name, one with an argument as
    // "name(argument)".
    std::vector<std::string> calls;
    // Runs inside every operation, after it was written down.
    std::function<void(const std::string&)> on_call;

    // The calls except the one that comes every tick (notify_signal_values(0)).
    std::vector<std::string> changes() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c != "notify_signal_values(0)") out.push_back(c);
        }
        return out;
    }
    // Matches the whole text, argument included: "notify_measuring_changed" alone would not count
    // "notify_measuring_changed(1)".
    int count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
    // Empties the list but leaves on_call installed.
    void clear() { calls.clear(); }

    // Reads the pointer held by the base class, so a test can see which Model this listener is
    // tied to.
    Model* bound_model() const { return model; }

// #op turns the operation's name into its text, so the record can't drift from the method name. An
// operation missing from the list below would go unrecorded.
#define RECORD0(op)                                                                                                    \
    void op() override { record(#op); }
// The type selects the arg() overload that prints the value; a bool true gives "(1)".
#define RECORD1(op, type)                                                                                              \
    void op(type v) override { record(std::string(#op) + "(" + arg(v) + ")"); }

    RECORD0(notify_tick)
    RECORD0(notify_rh_display_changed)
    RECORD0(notify_simulation_mode_changed)
    RECORD0(notify_verification_test_changed)
    RECORD0(notify_manual_bottle_sample_changed)
    RECORD0(notify_temperature_unit_changed)
    RECORD0(notify_stop_when_clean_changed)
    RECORD0(notify_pressure_unit_changed)
    RECORD0(notify_diagnostics_mode_changed)
    RECORD1(notify_test_type_changed, int)
    RECORD0(notify_pump_volume_changed)
    RECORD0(notify_pump_current_changed)
    RECORD0(notify_pump_flow_changed)
    RECORD0(notify_pump_status_changed)
    RECORD0(notify_activity_changed)
    RECORD0(notify_cycle_count_changed)
    RECORD0(notify_bottle_fluid_required_changed)
    RECORD0(notify_manual_flush_changed)
    RECORD0(notify_status_bit3_changed)
    RECORD0(notify_progress_changed)
    RECORD0(notify_adapter_current_changed)
    RECORD0(notify_battery_current_changed)
    RECORD0(notify_system_power_changed)
    RECORD0(notify_battery_voltage_changed)
    RECORD0(notify_battery_percent_changed)
    RECORD0(notify_battery_charge_changed)
    RECORD0(notify_battery_capacity_changed)
    RECORD0(notify_pressure_switch_changed)
    RECORD1(notify_signal_values, bool)
    RECORD0(notify_sample_volume_changed)
    RECORD0(notify_flush_time_changed)
    RECORD0(notify_wait_time_changed)
    RECORD0(notify_repeat_count_changed)
    RECORD0(notify_confirmations_changed)
    RECORD0(notify_bottle_size_changed)
    RECORD0(notify_animation_tick)
    RECORD0(notify_clock_changed)
    RECORD0(notify_wrd6_volumes_changed)
    RECORD1(notify_reporting_format_changed, int)
    RECORD0(notify_print_automatically_changed)
    RECORD0(notify_print_detailed_counts_changed)
    RECORD0(notify_print_test_reference_changed)
    RECORD0(notify_print_space_for_notes_changed)
    RECORD0(notify_rh_sensor_changed)
    RECORD0(notify_rh_changed)
    RECORD0(notify_temperature_changed)
    RECORD0(notify_pressure_changed)
    RECORD0(notify_result)
    RECORD1(notify_measuring_changed, bool)
    RECORD0(notify_usb_state_changed)
    RECORD0(notify_calibration_due_changed)
    RECORD0(notify_pressure_switch_option_changed)
    RECORD0(notify_printer_option_changed)
    RECORD0(notify_rh_sensor_option_changed)
    RECORD0(notify_language_changed)
    RECORD1(notify_assert_message, const char*)
    RECORD0(notify_displayed_format_changed)

#undef RECORD0
#undef RECORD1

private:
    static std::string arg(int v) { return std::to_string(v); }
    static std::string arg(bool v) { return v ? "1" : "0"; }
    // Needed as its own overload: a pointer would otherwise convert to bool and print "1". Null is
    // written as "null", because building a string from it is undefined.
    static std::string arg(const char* v) { return v ? v : "null"; }
    // Appends before running the hook, so calls caused by the hook are listed after the one that
    // set it off. The hook gets the caller's string and not the list element, so it may clear or
    // extend the list.
    void record(const std::string& call)
    {
        calls.push_back(call);
        // Calling an empty std::function would throw, hence the test.
        if (on_call) on_call(call);
    }
};
