#include "model/SimulatedDevice.h"

#include <cmath>
#include <limits>

#include "codes/CodeStandards.h"
#include "codes/ReportingFormat.h"
#include "model/CrtRandom.h"
#include "model/DeviceRecords.h"
#include "model/ResultLabel.h"
#include "model/SimulatedBattery.h"
#include "model/SimulatedEnvironment.h"
#include "model/TestSchedule.h"
#include "model/TimeOfDay.h"

int32_t device_command = command_none;
std::vector<MeasurementResult> result_history;

namespace {

// The demonstration pace uses idle, measuring and result_shown; the real
// pace flushes before a run and waits between the tests of a continuous run.
enum class MeasuringPhase { idle, flushing, measuring, result_shown, waiting };

// The back end's own state, which only these routines touch.
MeasuringPhase measuring_phase = MeasuringPhase::idle;
bool manual_flush_on = false;
CrtRandom random_source;
double pumped_ml = 0.0;  // the pump's volume counter, published in whole ml
// Whether the pump ran on the last tick: its readings are written when that
// changes (and the volume when its whole ml change).
bool pump_was_running = false;
float published_volume_ml = 0.0f;
// The real pace: instrument time spent in the running phase (what a phase's
// last tick runs beyond its end carries into the next), and the tests of the
// run finished so far.
int64_t phase_elapsed_ms = 0;
int32_t tests_done = 0;

constexpr int32_t base_counts[8] = {33334500, 10235000, 3120456, 1245600, 456700, 56700, 30000, 5000};
constexpr int32_t synthetic_time_base = 1605055360;  // 2020-11-11 00:42:40 UTC
constexpr int32_t calibration_interval_s = 7776000;  // 90 days
constexpr int start_history_size = 64;
constexpr int progress_step = 10;
constexpr int progress_full = 1000;
constexpr double tick_seconds = 0.02;
constexpr int64_t tick_ms = 20;
constexpr int64_t result_shown_ms = 2000;  // the real pace shows each result as long as the demonstration
constexpr float pump_flow_ml_min = test_pump_flow_ml_min;

// Texts of `state.pump_status_text`: constant, so a new pointer means a new state.
constexpr const char pump_idle_text[] = "IDLE";
constexpr const char pump_running_text[] = "RUNNING";

// Truncation toward zero of a device reading; NaN and values beyond the
// 32-bit range, which a float field can hold, become 0 or saturate.
int32_t truncate_reading(float v)
{
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483647.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

bool flag(uint32_t word, uint32_t bit) { return (word & bit) != 0; }

void update_fluid_required()
{
    const DeviceSettings& s = settings;
    if (s.test_type == test_bottle && !flag(s.ui_flags, ui_manual_bottle_sample)) {
        const int k = (s.bottle_size_ml >= 500 && flag(s.ui_flags, ui_verification_test)) ? 2 : 1;
        state.fluid_required_ml = static_cast<float>(int64_t{s.sample_volume_ml} * k + s.flush_volume_ml);
    } else {
        state.fluid_required_ml = static_cast<float>(s.sample_volume_ml);
    }
}

// The end of sampling: a new synthetic result in the current reporting format.
void complete_measurement()
{
    state.activity = activity_emptying;
    state.progress_permille = 0;
    const int32_t clock = state.clock;
    simulate_measurement(static_cast<int32_t>(result_history.size()));
    // A new result carries the device clock's time when its measurement
    // ends (the seeded history keeps its synthetic times), and at the real
    // pace the sample volume that was drawn.
    state.clock = clock;
    if (simulated_environment.pace == TestPace::real) {
        state.sample_volume_ml_f = static_cast<float>(settings.sample_volume_ml);
    }
    state.reporting_format = settings.reporting_format;
    compute_codes(state.codes, state.counts, static_cast<uint32_t>(state.reporting_format),
                  flag(settings.ui_flags, ui_exclude_size_a));
    state.test_number += 1;
    state.cycle_count += 1;
    state.status |= status_result_active | status_result_ready | status_result_bit2;
    build_result();
    result_history.push_back(state.current_result);
    measuring_phase = MeasuringPhase::result_shown;
}

void end_result_phase()
{
    state.progress_permille = 0;
    state.status &= ~(status_result_active | status_result_ready);
    if (settings.test_type == test_online_continuous) {
        state.activity = activity_sampling;
        measuring_phase = MeasuringPhase::measuring;
    } else {
        state.activity = activity_idle;
        measuring_phase = MeasuringPhase::idle;
    }
}

// An online test cannot draw fluid while the pressure switch, when it is in
// use, stays open: the test waits, showing the low pressure, until it closes.
bool low_inlet_pressure()
{
    return settings.test_type != test_bottle && flag(settings.hw_options, hw_pressure_switch) &&
           state.pressure_switch == 0;
}

int32_t time_factor()
{
    const int32_t f = simulated_environment.time_factor;
    return f < time_factor_min ? time_factor_min : (f > time_factor_max ? time_factor_max : f);
}

// The pump runs while a sample is drawn and while a manual flush is on; its
// readings follow.
void update_pump(bool running, bool force)
{
    if (running) pumped_ml += pump_flow_ml_min / 60.0 * tick_seconds * time_factor();
    if (force || running != pump_was_running) {
        state.pump_flow_ml_min = running ? pump_flow_ml_min : 0.0f;
        state.pump_current_a = running ? static_cast<float>(simulated_pump_current_a) : 0.0f;
        state.pump_status_text = running ? pump_running_text : pump_idle_text;
    }
    const float volume = static_cast<float>(std::floor(pumped_ml));
    if (force || volume != published_volume_ml) state.pump_volume_ml = volume;
    published_volume_ml = volume;
    pump_was_running = running;
}

// The real pace: instrument time runs on in the current phase; true once
// the phase's `duration_ms` is over (the time beyond it is kept for the
// next phase). The progress bar shows the share of the phase gone.
bool phase_over(int64_t duration_ms)
{
    phase_elapsed_ms += tick_ms * time_factor();
    if (phase_elapsed_ms >= duration_ms) {
        phase_elapsed_ms -= duration_ms;
        return true;
    }
    state.progress_permille = static_cast<int32_t>(phase_elapsed_ms * progress_full / duration_ms);
    return false;
}

// Enters `phase` of the real pace, with the time carried from the last one.
void enter_phase(MeasuringPhase phase, int32_t activity)
{
    measuring_phase = phase;
    state.activity = activity;
    state.progress_permille = 0;
}

void start_sampling_phase() { enter_phase(MeasuringPhase::measuring, activity_sampling); }

// The start of a run at the real pace: the flush, or sampling at once when
// there is nothing to flush.
void start_real_run()
{
    phase_elapsed_ms = 0;
    tests_done = 0;
    if (flush_duration_ms(settings) > 0) {
        enter_phase(MeasuringPhase::flushing, activity_flushing);
    } else {
        start_sampling_phase();
    }
}

// After a result at the real pace: the next test of a continuous run (after
// its wait), or the end of the run.
void end_real_result_phase()
{
    state.status &= ~(status_result_active | status_result_ready);
    ++tests_done;
    const int32_t tests = tests_in_run(settings);
    const bool more = settings.test_type == test_online_continuous && (tests == 0 || tests_done < tests);
    if (!more) {
        phase_elapsed_ms = 0;
        enter_phase(MeasuringPhase::idle, activity_idle);
    } else if (wait_duration_ms(settings) > 0) {
        enter_phase(MeasuringPhase::waiting, activity_waiting);
    } else {
        start_sampling_phase();
    }
}

// One tick of a running test at the real pace.
void real_pace_tick()
{
    switch (measuring_phase) {
    case MeasuringPhase::idle: break;
    case MeasuringPhase::flushing:
        if (low_inlet_pressure()) {
            state.activity = activity_low_pressure;
            break;
        }
        state.activity = activity_flushing;
        if (phase_over(flush_duration_ms(settings))) start_sampling_phase();
        break;
    case MeasuringPhase::measuring:
        if (low_inlet_pressure()) {
            state.activity = activity_low_pressure;
            break;
        }
        state.activity = activity_sampling;
        if (phase_over(sample_duration_ms(settings))) complete_measurement();
        break;
    case MeasuringPhase::result_shown:
        if (phase_over(result_shown_ms)) end_real_result_phase();
        break;
    case MeasuringPhase::waiting:
        if (phase_over(wait_duration_ms(settings))) start_sampling_phase();
        break;
    }
}

// The counts of measurement `a` of the sequence, or of the fluid that the
// user set.
double count_factor(int32_t a, double r)
{
    const SimulatedEnvironment& env = simulated_environment;
    if (env.fluid == FluidSource::code_level) {
        // The search for a code's factor runs once per code, not per result.
        static int32_t factor_code = -1;
        static double factor = 0.0;
        if (env.fluid_code != factor_code) {
            factor_code = env.fluid_code;
            factor = fluid_factor_for_code(factor_code);
        }
        return factor;
    }
    const int32_t profile = fluid_profile_index(env.fluid);
    if (profile >= 0) a = profile;
    return std::exp(((r / 32767.0 - 0.5) * 0.2 + 1.0) * ((a - 66) / 3.0));
}

}  // namespace

void simulate_measurement(int32_t index)
{
    int32_t a = (index <= 66) ? index : 132 - index;
    if (a < 0) {
        a = 33;
    }
    const double r = random_source.next();
    const double f = count_factor(a, r);
    for (int i = 0; i < 8; ++i) {
        state.counts[i] = static_cast<int32_t>(f * base_counts[i]);
    }
    state.test_number = a;
    // Bits 0..2 announce the result; the manual flush bit belongs to the
    // flush switch and survives.
    state.status = (state.status & status_manual_flush) | 7u;
    state.sample_volume_ml_f = 100.0f;
    state.clock = synthetic_time_base + 50 * a;
    const SimulatedEnvironment& env = simulated_environment;
    state.rh_x100 = env.water_x100 != follow_sequence ? env.water_x100 : ((66 - a) * 123) % 1234 + 3500;
    state.temperature_x100 =
        env.temperature_x100 != follow_sequence ? env.temperature_x100 : ((66 - a) * 93) % 2345 + 4500;
    state.pressure_bar = env.pressure_set ? env.pressure_bar : static_cast<float>((3 * a) % 47 + 100);
    // The humidity sensor measured the same sample.
    state.rh_sensor.rh_x100 = state.rh_x100;
    state.rh_sensor.temperature_x100 = state.temperature_x100;
}

void build_result()
{
    MeasurementResult& r = state.current_result;
    r.timestamp = state.clock;
    r.test_number = state.test_number;
    store_result_label(r.device_name, settings.device_name.data(), settings.device_name.size());
    r.counts = state.counts;
    r.code_limits = settings.code_limits;
    r.env_limits = settings.env_limits;
    r.reporting_format = settings.reporting_format;
    r.rh_x100 = state.rh_x100;
    r.temperature_x100 = state.temperature_x100;
    r.ui_flags = settings.ui_flags;
    r.flow_ml_min = truncate_reading(state.pump_flow_ml_min);
    r.led_level = state.led_level;
    r.sample_volume_ml = truncate_reading(state.sample_volume_ml_f);
    r.pressure_bar = state.pressure_bar;
    r.test_type = settings.test_type;
    r.status = state.status;
}

void init_simulated_device()
{
    device_command = command_none;
    result_history.clear();
    result_history.reserve(256);
    measuring_phase = MeasuringPhase::idle;
    manual_flush_on = false;
    random_source.reset();
    simulated_environment = SimulatedEnvironment{};
    pumped_ml = 0.0;
    phase_elapsed_ms = 0;
    tests_done = 0;

    DeviceSettings& s = settings;
    if (s.serial_number == 0) {
        s.serial_number = 99999999;
    }
    if (s.brightness_percent < 30 || s.brightness_percent > 100) {
        s.brightness_percent = 50;
    }
    s.device_name[31] = u'\0';
    s.ui_flags |= ui_simulation | ui_show_water_content;

    s.code_limits[0] = 17;
    s.code_limits[1] = 8;
    s.code_limits[2] = 4;
    s.code_limits[8] = 20;
    s.code_limits[9] = 15;
    s.code_limits[10] = 7;
    s.code_limits[48] = 8;
    s.code_limits[56] = 10;

    s.hw_options = 0x1C03;
    s.sample_volume_ml = 100;
    s.bottle_size_ml = 100;
    s.flush_time_s = 120;
    s.reporting_format = format_iso4406;

    state.clock = time_of_day();
    // 32-bit device time: wraps like the instrument's clock field would.
    s.calibration_due = static_cast<int32_t>(static_cast<uint32_t>(state.clock) + calibration_interval_s);

    state.pressure_switch = 1;
    state.pressure_bar = 123.0f;
    state.status = 0x13;

    state.current_result.counts = {4194304, 1048576, 262144, 65536, 16384, 4096, 1024, 256};
    compute_codes(state.codes, state.current_result.counts, format_iso4406, false);

    s.display_flags &= ~display_diagnostics;

    state.battery_charge_mah = 3200.0f;
    state.battery_percent = 30;
    state.discharge_current_a = 1.0f;

    set_device_name(s.device_name, flag(s.hw_options, hw_wrd6) ? "WRD6 PC SIMULATOR" : "QRT9 PC SIMULATOR");

    for (int index = 0; index < start_history_size; ++index) {
        simulate_measurement(index);
        build_result();
        result_history.push_back(state.current_result);
    }

    state.clock = time_of_day();
    // The instrument is ready: the first press of Start starts a test.
    state.activity = activity_idle;
    update_pump(false, true);
    start_simulated_battery();
}

void simulate_device_tick()
{
    state.sample_volume_ml_f = static_cast<float>(settings.sample_volume_ml);
    update_fluid_required();

    if (device_command == command_stop_test) {
        // Left in the mailbox: it holds the sequence stopped until replaced.
        state.activity = activity_idle;
        state.progress_permille = 0;
        state.status &= ~status_result_ready;
        measuring_phase = MeasuringPhase::idle;
    }

    switch (measuring_phase) {
    case MeasuringPhase::idle:
        if (device_command == command_start_test) {
            device_command = command_none;
            state.progress_permille = 0;
            // A new test: the next result must raise the ready bit again,
            // also after the start state, which has it set.
            state.status &= ~status_result_ready;
            if (simulated_environment.pace == TestPace::real) {
                start_real_run();
            } else {
                state.activity = activity_sampling;
                measuring_phase = MeasuringPhase::measuring;
            }
        }
        break;
    case MeasuringPhase::flushing:
    case MeasuringPhase::waiting: real_pace_tick(); break;
    case MeasuringPhase::measuring:
        if (simulated_environment.pace == TestPace::real) {
            real_pace_tick();
            break;
        }
        if (low_inlet_pressure()) {
            state.activity = activity_low_pressure;
            break;
        }
        state.activity = activity_sampling;
        state.progress_permille += progress_step * time_factor();
        if (state.progress_permille >= progress_full) {
            complete_measurement();
        }
        break;
    case MeasuringPhase::result_shown:
        if (simulated_environment.pace == TestPace::real) {
            real_pace_tick();
            break;
        }
        state.progress_permille += progress_step * time_factor();
        if (state.progress_permille >= progress_full) {
            end_result_phase();
        }
        break;
    }
    // The pump runs while it flushes or draws a sample, not while the test
    // waits for pressure.
    const bool sampling = (measuring_phase == MeasuringPhase::measuring && state.activity == activity_sampling) ||
                          (measuring_phase == MeasuringPhase::flushing && state.activity == activity_flushing);
    update_pump(sampling || manual_flush_on, false);
    simulate_battery_tick(tick_seconds * time_factor(), sampling || manual_flush_on);
}

void simulate_manual_flush_tick()
{
    if (!manual_flush_on) {
        if (device_command == command_start_manual_flush) {
            state.status |= status_manual_flush;
            device_command = command_none;
            manual_flush_on = true;
        }
    } else if (device_command == command_stop_manual_flush) {
        state.status &= ~status_manual_flush;
        device_command = command_none;
        manual_flush_on = false;
    }
}
