// The Model's change detection: which changes reach the listener, in which
// order, what the Model changes itself, and what a tick leaves for the next.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RecordingListener.h"
#include "codes/CodeStandards.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/TimeOfDay.h"

namespace {

using Calls = std::vector<std::string>;

// A constant time of day, so that a real second passing between two ticks can't add a call to an
// expected list.
constexpr int32_t fixed_now = 1700000000;
// A writable array rather than a literal: the pointer test changes its contents while its address
// stays the same.
char pump_text_buffer[16] = "idle";
const char other_pump_text[] = "running";

// Gives a test a fresh Model with the recording listener bound and the start-up changes already
// taken in. The records state and settings are globals that outlive a test, so SetUp() puts them
// back to their defaults before the Model is built. Tests then edit the records directly and read
// what one tick raises.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_source_ = set_time_of_day_source([] { return fixed_now; });
        state = DeviceState{};
        settings = DeviceSettings{};
        model_ = std::make_unique<Model>();
        model_->bind(&listener_);
        tick();  // takes in the simulated device's starting values
        listener_.clear();
    }
    void TearDown() override
    {
        // The Model is destroyed while the fixed time source is still installed, and before the
        // listener it was bound to.
        model_.reset();
        set_time_of_day_source(previous_source_);
    }

    // The Model's part of one application tick: detection, then the copy.
    void tick()
    {
        // The comparison has to come before the copy. The other way round, the records would equal
        // their remembered values and no change would be found.
        model_->tick();
        model_->remember_records();
    }
    // Returns the calls of exactly one tick, without the signal values that come on a quiet tick
    // too. Clearing first drops whatever earlier ticks recorded.
    Calls tick_changes()
    {
        listener_.clear();
        tick();
        return listener_.changes();
    }

    Model& model() { return *model_; }
    RecordingListener listener_;

private:
    std::unique_ptr<Model> model_;
    TimeOfDaySource previous_source_ = nullptr;
};

// Works without the fixture, whose SetUp() would already have used up the first tick. The calls
// are counted one by one, so this test says nothing about their order or about further calls.
TEST(ModelStart, FirstTickReportsTheSimulatedDevicesStartingValues)
{
    set_time_of_day_source([] { return fixed_now; });
    state = DeviceState{};
    settings = DeviceSettings{};
    Model model;
    EXPECT_EQ(Model::instance(), &model);
    RecordingListener listener;
    model.bind(&listener);
    model.tick();
    for (const char* call : {"notify_sample_volume_changed", "notify_flush_time_changed", "notify_bottle_size_changed",
                             "notify_diagnostics_mode_changed", "notify_result", "notify_measuring_changed(1)",
                             "notify_battery_charge_changed", "notify_pressure_changed", "notify_clock_changed"}) {
        EXPECT_EQ(listener.count(call), 1) << call;
    }
    // Taking the copy is what makes the second tick quiet: the starting values now count as seen.
    model.remember_records();
    listener.clear();
    model.tick();
    EXPECT_EQ(listener.changes(), Calls{});
    set_time_of_day_source(nullptr);
}

// Compares the raw calls, because changes() filters out the very call that is expected here.
TEST_F(ModelTest, QuietTickRaisesOnlyTheSignalValues)
{
    tick();
    listener_.clear();
    tick();
    EXPECT_EQ(listener_.calls, Calls{"notify_signal_values(0)"});
}

// Eighteen assignments lead to seventeen calls, since raw_rh and sensor_flags belong to the same
// block. Flags are flipped with XOR and numbers are mostly incremented, so these differ from the
// remembered values whatever they started as. The second, empty tick shows that the copy took in
// all of them.
TEST_F(ModelTest, ChangesOfOneTickAreRaisedInTheOrderOfTheChecks)
{
    // Made in the reverse of the check order.
    state.clock += 1;
    state.usb_state = 2;
    state.current_result.rh_x100 += 1;
    state.rh_sensor.raw_rh += 1.0f;
    state.rh_sensor.sensor_flags ^= 1;  // a second field of the block: still one call
    state.progress_permille = 10;
    state.battery_percent += 1;
    state.adapter_current_a += 0.5f;
    state.cycle_count += 1;
    state.activity = activity_sampling;
    state.pump_volume_ml += 1.0f;
    state.status ^= status_manual_flush;
    settings.language = 3;
    settings.confirmations = 2;
    settings.sample_volume_ml += 5;
    settings.display_flags ^= display_psi;
    settings.ui_flags ^= ui_stop_when_clean;
    settings.hw_options ^= hw_printer;
    EXPECT_EQ(tick_changes(),
              (Calls{"notify_printer_option_changed", "notify_stop_when_clean_changed", "notify_pressure_unit_changed",
                     "notify_sample_volume_changed", "notify_confirmations_changed", "notify_language_changed",
                     "notify_manual_flush_changed", "notify_pump_volume_changed", "notify_activity_changed",
                     "notify_cycle_count_changed", "notify_adapter_current_changed", "notify_battery_percent_changed",
                     "notify_progress_changed", "notify_rh_sensor_changed", "notify_rh_changed",
                     "notify_usb_state_changed", "notify_clock_changed"}));
    EXPECT_EQ(tick_changes(), Calls{});
}

// The hook copies the format and the codes at the moment of the call. Looking at them after the
// tick could not tell whether the codes were computed before or after the notification.
TEST_F(ModelTest, ReportingFormatChangeUpdatesCodesBeforeTheNotification)
{
    const ContaminationCodes codes_before = state.codes;
    int32_t format_seen = -1;
    ContaminationCodes codes_seen{};
    listener_.on_call = [&](const std::string& call) {
        // A prefix test, because the recorded text carries the argument, as in
        // "notify_reporting_format_changed(1)".
        if (call.rfind("notify_reporting_format_changed", 0) == 0) {
            format_seen = state.reporting_format;
            codes_seen = state.codes;
        }
    };
    settings.reporting_format = 1;  // NAS 1638
    EXPECT_EQ(tick_changes(), Calls{"notify_reporting_format_changed(1)"});
    ContaminationCodes expected{};
    compute_codes(expected, state.current_result.counts, 1, false);
    EXPECT_EQ(format_seen, 1);
    EXPECT_EQ(codes_seen, expected);
    // Guards the test itself: if both formats gave equal codes, codes_seen would match even when
    // nothing had been recomputed.
    EXPECT_NE(expected, codes_before);
}

// One option bit to flip and what the tick must do about it. The bits are not put back between
// cases, so the first row switches WRD6 on and the second switches it off again.
struct HardwareCase {
    const char* name;
    uint32_t toggle;
    Calls calls;
    // The name expected after the tick; "MY LABEL" means that it was left alone.
    const char16_t* device_name;
};

TEST_F(ModelTest, HardwareOptionBitsRaiseTheirOperationsAndTheVariantRewritesTheName)
{
    const HardwareCase cases[] = {
        {"WRD6 on", hw_wrd6, {}, u"WRD6 PC SIMULATOR"},
        {"WRD6 off", hw_wrd6, {}, u"QRT9 PC SIMULATOR"},
        {"pressure switch", hw_pressure_switch, {"notify_pressure_switch_option_changed"}, u"MY LABEL"},
        {"printer", hw_printer, {"notify_printer_option_changed"}, u"MY LABEL"},
        {"wifi only", hw_wifi, {}, u"MY LABEL"},
    };
    for (const auto& c : cases) {
        // Each case starts from a name that belongs to neither variant, so a rewrite shows. The
        // tick after it takes the name in before the bit is flipped.
        set_device_name(settings.device_name, "MY LABEL");
        tick();
        settings.hw_options ^= c.toggle;
        EXPECT_EQ(tick_changes(), c.calls) << c.name;
        EXPECT_EQ(std::u16string(settings.device_name.data()), c.device_name) << c.name;
    }
}

TEST_F(ModelTest, WaterContentFlagIsUndoneWithoutAHumiditySensor)
{
    // The first step needs the flag set by default; otherwise clearing it would be no change and
    // notify_rh_display_changed would be missing.
    ASSERT_TRUE(settings.ui_flags & ui_show_water_content);
    settings.hw_options &= ~hw_rh_sensor;
    EXPECT_EQ(tick_changes(), (Calls{"notify_rh_sensor_option_changed", "notify_rh_display_changed"}));
    EXPECT_FALSE(settings.ui_flags & ui_show_water_content);

    settings.ui_flags |= ui_show_water_content;  // set and undone within one tick
    // The flag is back at its remembered value when it is compared, so the attempt leaves no call
    // behind.
    EXPECT_EQ(tick_changes(), Calls{});
    EXPECT_FALSE(settings.ui_flags & ui_show_water_content);

    settings.hw_options |= hw_rh_sensor;
    // Takes in the return of the sensor option, which keeps its own call out of the next list.
    tick();
    settings.ui_flags |= ui_show_water_content;
    EXPECT_EQ(tick_changes(), Calls{"notify_rh_display_changed"});
    EXPECT_TRUE(settings.ui_flags & ui_show_water_content);
}

TEST_F(ModelTest, PumpStatusTextComparesThePointerOnly)
{
    state.pump_status_text = pump_text_buffer;
    EXPECT_EQ(tick_changes(), Calls{"notify_pump_status_changed"});
    pump_text_buffer[0] = 'I';  // new contents, same buffer
    EXPECT_EQ(tick_changes(), Calls{});
    state.pump_status_text = other_pump_text;
    EXPECT_EQ(tick_changes(), Calls{"notify_pump_status_changed"});
    // Null counts as one more pointer value: going to it is raised like a change of text.
    state.pump_status_text = nullptr;
    EXPECT_EQ(tick_changes(), Calls{"notify_pump_status_changed"});
}

TEST_F(ModelTest, StatusEdgesOfResultAndMeasuringBits)
{
    // A step gives the whole status word, so its edges are relative to the step before. A rising
    // result_ready raises notify_result, and either edge of result_active raises
    // notify_measuring_changed with the new value. In the last step result_ready stays set, so
    // there is no new result.
    struct Step {
        uint32_t status;
        Calls calls;
    };
    const Step steps[] = {
        {0, {"notify_measuring_changed(0)"}},  // falling edges of bits 0 and 1
        {status_result_active | status_result_ready, {"notify_result", "notify_measuring_changed(1)"}},
        {status_result_active, {}},  // bit 1 falls: no new result
        {status_result_active | status_result_ready, {"notify_result"}},
        {status_result_ready | status_bit3, {"notify_status_bit3_changed", "notify_measuring_changed(0)"}},
    };
    // Both bits are set and taken in first, which gives the first step two falling edges.
    state.status = status_result_active | status_result_ready;
    tick();
    for (const auto& s : steps) {
        state.status = s.status;
        EXPECT_EQ(tick_changes(), s.calls) << "status " << s.status;
    }
}

// NaN compares unequal to everything, itself included, so the remembered copy never matches. Going
// back to 0.25 is one ordinary change, taken in by the plain tick(), and then it is quiet.
TEST_F(ModelTest, FloatsThatAreNaNCountAsChangedOnEveryTick)
{
    state.pump_current_a = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(tick_changes(), Calls{"notify_pump_current_changed"});
    EXPECT_EQ(tick_changes(), Calls{"notify_pump_current_changed"});
    state.pump_current_a = 0.25f;
    tick();
    EXPECT_EQ(tick_changes(), Calls{});
}

TEST_F(ModelTest, ChangesMadeByAListenerDuringTheTick)
{
    // A change to a field checked later is raised in the same tick; one to a
    // field checked earlier is taken as seen. Neither comes back next tick.
    listener_.on_call = [](const std::string& call) {
        if (call == "notify_language_changed") {
            settings.flush_time_s += 10;  // checked before the language
            state.usb_state = 3;          // checked after it
        }
    };
    // No call reports the new flush time, so the value itself has to show that the listener's
    // write survived the tick.
    const int32_t flush_before = settings.flush_time_s;
    settings.language = 2;
    EXPECT_EQ(tick_changes(), (Calls{"notify_language_changed", "notify_usb_state_changed"}));
    EXPECT_EQ(settings.flush_time_s, flush_before + 10);
    EXPECT_EQ(tick_changes(), Calls{});
}

TEST_F(ModelTest, VolumesDerivedBeforeTheSampleCheckAreRaisedAfterItAreNot)
{
    // The variant is switched in a tick of its own, which keeps the effects of the switch out of
    // the lists below.
    settings.hw_options |= hw_wrd6;
    tick();
    // The WRD6 tables are checked before the sample volume: raised in the same tick.
    settings.wrd6_online_params[2] = 77;
    EXPECT_EQ(tick_changes(), (Calls{"notify_wrd6_volumes_changed", "notify_sample_volume_changed"}));
    EXPECT_EQ(settings.sample_volume_ml, 77);
    // The test type is checked after it: the new volume is not raised, now or later.
    settings.test_type = test_bottle;
    EXPECT_EQ(tick_changes(), Calls{"notify_test_type_changed(2)"});
    EXPECT_EQ(settings.sample_volume_ml, 36);
    EXPECT_EQ(settings.flush_volume_ml, 70);
    EXPECT_EQ(tick_changes(), Calls{});
}

// The inputs of one derivation, followed by the two volumes it must leave in settings.
struct VolumeCase {
    const char* name;
    uint32_t hw_options;
    int32_t test_type;
    uint32_t ui_flags;
    int32_t bottle_size_ml;
    uint8_t custom_fluid_set;
    int32_t flush_volume_ml;
    int32_t sample_volume_ml;
};

// Calls the derivation directly, with no tick and no listener. Volumes are preset to 11 and 22, so
// a row expecting those two numbers means "left untouched". 199 and 200 ml lie on either side of
// the bottle limit; with 90 ml of fluid entered the small bottle expects 60, which is 90 less the
// 30 for flushing. The WRD6 bottle row shows that the manual flag has no effect there.
TEST(DeriveTestVolumes, FromTestTypeBottleAndVariant)
{
    const VolumeCase cases[] = {
        {"bottle of 200 ml", 0, test_bottle, 0, 200, 0, 30, 100},
        {"small bottle, fluid entered", 0, test_bottle, 0, 199, 1, 30, 60},
        {"small bottle", 0, test_bottle, 0, 100, 0, 30, 40},
        {"manual bottle sample", 0, test_bottle, ui_manual_bottle_sample, 500, 0, 11, 22},
        {"online test", 0, test_online, 0, 500, 0, 11, 22},
        {"WRD6 bottle", hw_wrd6, test_bottle, ui_manual_bottle_sample, 0, 0, 70, 36},
        {"WRD6 online", hw_wrd6, test_online_continuous, 0, 500, 1, 120, 50},
    };
    set_time_of_day_source([] { return fixed_now; });
    Model model;
    for (const auto& c : cases) {
        // Starts each row from default settings, so no value carries over from the row before.
        settings = DeviceSettings{};
        settings.hw_options = c.hw_options;
        settings.test_type = c.test_type;
        settings.ui_flags = c.ui_flags;
        settings.bottle_size_ml = c.bottle_size_ml;
        settings.custom_fluid_ml = 90;
        settings.custom_fluid_set = c.custom_fluid_set;
        settings.flush_volume_ml = 11;
        settings.sample_volume_ml = 22;
        model.derive_test_volumes();
        EXPECT_EQ(settings.flush_volume_ml, c.flush_volume_ml) << c.name;
        EXPECT_EQ(settings.sample_volume_ml, c.sample_volume_ml) << c.name;
    }
    set_time_of_day_source(nullptr);
}

// The clock, last in the order test above, still comes before the selected result's format. The
// final check shows that the copy covers the selected result as well.
TEST_F(ModelTest, SelectedResultFormatChangeIsRaisedLast)
{
    model().selected_result().reporting_format = 4;
    state.clock += 1;
    EXPECT_EQ(tick_changes(), (Calls{"notify_clock_changed", "notify_displayed_format_changed"}));
    EXPECT_EQ(model().previous_selected_result().reporting_format, 4);
}

TEST_F(ModelTest, SharedMembersStartEmpty)
{
    EXPECT_EQ(model().selected_history_index(), -1);
    EXPECT_EQ(model().history_index_count(), 0);
    EXPECT_FALSE(model().bottle_notice_shown());
    EXPECT_FALSE(model().bottle_confirmed());
    EXPECT_EQ(model().selected_result(), empty_measurement_result());
    // The count is clamped to 0 up to history_list_size: 500 is cut to the upper limit and -3
    // becomes 0.
    model().set_history_index_count(500);
    EXPECT_EQ(model().history_index_count(), Model::history_list_size);
    model().set_history_index_count(-3);
    EXPECT_EQ(model().history_index_count(), 0);
}

}  // namespace
