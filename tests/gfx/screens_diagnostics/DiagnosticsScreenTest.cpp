// The diagnostics screen on the whole headless application: each readout
// follows its device field as the Model reports the change, the pump button
// and the option toggles act on the records, and the clear questions open
// the dialog.
#include <cmath>
#include <functional>
#include <limits>

#include "ScreenFixture.h"
#include "screens/diagnostics/diagnosticsPresenter.h"
#include "screens/diagnostics/diagnosticsView.h"
#include "texts/TextIds.h"

namespace {

// Drives the diagnostics screen from both ends. In one direction a test writes the device state or
// settings, runs a frame so that the Model can notice the change, and reads the wildcard, label or
// toggle the view now shows. In the other it taps a control and looks at the settings bits, the
// activity or the command left for the device. Values that must be there on entry are written
// first, and the screen is then entered again.
class Diagnostics : public ScreenFixture<diagnosticsView, diagnosticsPresenter> {
protected:
    void go() override { app().goto_diagnostics_screen(); }
};

// Readouts given this value must come out empty rather than show some converted number.
constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();

// One row of the readout table: set writes the device record, and text is a pointer to member, so
// the row can name a readout before a view exists. It is applied to the live view when the case
// runs.
struct FieldCase {
    const char* what;
    std::function<void(DeviceState&)> set;
    kit::TextAreaWithOneWildcard diagnosticsView::*text;
    const char* shown;
};

// Fractions are cut toward zero after scaling: 1.2345 A is 1234.5 mA and reads 1234, and -0.0015 V
// is -1.5 mV and reads -1. Values beyond the 32-bit range stop at its ends, so 1e30 and infinity
// both read 2147483647. The cases run in order on one screen, and each has to change its field
// from what the case before it left there.
const FieldCase field_cases[] = {
    {"adapter current in mA, toward zero", [](DeviceState& s) { s.adapter_current_a = 1.2345f; },
     &diagnosticsView::adapterCurrentText, "1234"},
    {"adapter current, no number", [](DeviceState& s) { s.adapter_current_a = nan_value; },
     &diagnosticsView::adapterCurrentText, ""},
    {"adapter current beyond the range", [](DeviceState& s) { s.adapter_current_a = 1e30f; },
     &diagnosticsView::adapterCurrentText, "2147483647"},
    {"adapter current below the range", [](DeviceState& s) { s.adapter_current_a = -1e30f; },
     &diagnosticsView::adapterCurrentText, "-2147483648"},
    {"battery drain",
     [](DeviceState& s) {
         // The current and the charging flag are both written before the frame runs, so the
         // readout never shows one new and one old value.
         s.battery_current_a = -0.25f;
         s.battery_charging = 0;
     },
     &diagnosticsView::batteryCurrentText, "-250 mA DRAIN"},
    {"battery charge",
     [](DeviceState& s) {
         s.battery_current_a = 0.5f;
         s.battery_charging = 1;
     },
     &diagnosticsView::batteryCurrentText, "500 mA CHARGE"},
    {"battery current, no number", [](DeviceState& s) { s.battery_current_a = nan_value; },
     &diagnosticsView::batteryCurrentText, ""},
    {"system power in mW", [](DeviceState& s) { s.system_power_w = 2.5f; }, &diagnosticsView::systemPowerText, "2500"},
    {"voltage in mV, negative toward zero", [](DeviceState& s) { s.battery_voltage_v = -0.0015f; },
     &diagnosticsView::voltageText, "-1"},
    {"voltage in mV", [](DeviceState& s) { s.battery_voltage_v = 12.5f; }, &diagnosticsView::voltageText, "12500"},
    {"charge", [](DeviceState& s) { s.battery_charge_mah = 3200.7f; }, &diagnosticsView::chargeText, "3200"},
    {"capacity, infinite", [](DeviceState& s) { s.battery_capacity_mah = INFINITY; }, &diagnosticsView::capacityText,
     "2147483647"},
    {"capacity, negative", [](DeviceState& s) { s.battery_capacity_mah = -5.9f; }, &diagnosticsView::capacityText,
     "-5"},
    {"pump current in mA", [](DeviceState& s) { s.pump_current_a = 0.75f; }, &diagnosticsView::pumpCurrentText, "750"},
    {"flow", [](DeviceState& s) { s.pump_flow_ml_min = 123.9f; }, &diagnosticsView::flowText, "123"},
    {"volume pumped, huge", [](DeviceState& s) { s.pump_volume_ml = 1e12f; }, &diagnosticsView::volumePumpedText,
     "2147483647"},
    {"volume pumped, no number", [](DeviceState& s) { s.pump_volume_ml = nan_value; },
     &diagnosticsView::volumePumpedText, ""},
    {"pump status", [](DeviceState& s) { s.pump_status_text = "PRIMING"; }, &diagnosticsView::pumpStatusText,
     "PRIMING"},
    {"pressure switch", [](DeviceState& s) { s.pressure_switch = 1; }, &diagnosticsView::pressureSwitchText, "1"},
    {"cycle count", [](DeviceState& s) { s.cycle_count = 123456; }, &diagnosticsView::cycleCountText, "123456"},
    {"signal value", [](DeviceState& s) { s.signal_value = 4095; }, &diagnosticsView::signalValueText, "4095"},
    {"baseline", [](DeviceState& s) { s.signal_baseline = 2048; }, &diagnosticsView::baselineText, "2048"},
    {"signal max", [](DeviceState& s) { s.signal_max = 3000; }, &diagnosticsView::signalMaxText, "3000"},
    {"signal min", [](DeviceState& s) { s.signal_min = -4095; }, &diagnosticsView::signalMinText, "-4095"},
    {"noise", [](DeviceState& s) { s.signal_noise_pp = 17; }, &diagnosticsView::noiseText, "17"},
    {"max deviation", [](DeviceState& s) { s.signal_max_deviation = -12; }, &diagnosticsView::maxDeviationText, "-12"},
    {"LED level", [](DeviceState& s) { s.led_level = 2147483647; }, &diagnosticsView::ledLevelText, "2147483647"},
    {"humidity sensor",
     [](DeviceState& s) {
         // Both values are in hundredths, so 4533 reads 45.33. The humidity is padded with blanks
         // to six characters, which puts one blank before 45.33 and two before 1.00.
         s.rh_sensor.rh_x100 = 4533;
         s.rh_sensor.temperature_x100 = 2150;
     },
     &diagnosticsView::rhSensorText, " 45.33%  21.50 'C"},
    {"humidity sensor below zero",
     [](DeviceState& s) {
         // The sign belongs to the whole number alone: -525 must read -5.25, with no second minus
         // in the decimals.
         s.rh_sensor.rh_x100 = 100;
         s.rh_sensor.temperature_x100 = -525;
     },
     &diagnosticsView::rhSensorText, "  1.00%  -5.25 'C"},
};

}  // namespace

TEST_F(Diagnostics, EachReadoutFollowsItsFieldWhenTheModelReportsTheChange)
{
    // The record is not reset between cases, and one frame must be enough for a change to reach
    // its text.
    for (const FieldCase& c : field_cases) {
        c.set(state);
        frames(1);
        const kit::TextAreaWithOneWildcard& text = view().*c.text;
        EXPECT_EQ(utf8_of(text.getWildcard()), c.shown) << c.what;
    }
}

TEST_F(Diagnostics, EntryFillsTheReadoutsFromTheRecordsAsTheyAre)
{
    state.adapter_current_a = 0.3f;
    state.cycle_count = 42;
    state.signal_noise_pp = 9;
    state.pump_status_text = "IDLE";
    // One option bit is set and the other cleared, so a toggle that came up the same way whatever
    // its bit would fail.
    settings.hw_options = (settings.hw_options | hw_pressure_switch) & ~hw_rh_sensor;
    settings.display_flags |= display_diagnostics;
    // The values are already in the records when the screen opens, so entry itself has to fill the
    // texts.
    app().goto_diagnostics_screen();
    frames(1);
    EXPECT_EQ(utf8_of(view().adapterCurrentText.getWildcard()), "300");
    EXPECT_EQ(utf8_of(view().cycleCountText.getWildcard()), "42");
    EXPECT_EQ(utf8_of(view().noiseText.getWildcard()), "9");
    EXPECT_EQ(utf8_of(view().pumpStatusText.getWildcard()), "IDLE");
    EXPECT_EQ(utf8_of(view().firmwareText.getWildcard()), "4.21");
    EXPECT_TRUE(view().pressureSwitchOption.toggle.getState());
    EXPECT_FALSE(view().rhSensorOption.toggle.getState());
    EXPECT_TRUE(view().diagnosticsModeOption.toggle.getState());
}

TEST_F(Diagnostics, PumpStatusNullEmptiesTheTextAndAnOverlongOneLeavesIt)
{
    state.pump_status_text = "FLUSHING";
    frames(1);
    ASSERT_EQ(utf8_of(view().pumpStatusText.getWildcard()), "FLUSHING");
    // The record holds a bare pointer to the characters, so the string is static and outlives the
    // test body.
    static const std::string overlong(63, 'X');
    state.pump_status_text = overlong.c_str();
    frames(1);
    // A text of 63 characters is not cut to fit: it is passed over and the previous word stays.
    // The next step shows that 62 still fit.
    EXPECT_EQ(utf8_of(view().pumpStatusText.getWildcard()), "FLUSHING");
    static const std::string longest(62, 'Y');
    state.pump_status_text = longest.c_str();
    frames(1);
    EXPECT_EQ(utf8_of(view().pumpStatusText.getWildcard()), longest);
    // Unlike an overlong text, a null pointer does change the readout, which becomes empty.
    state.pump_status_text = nullptr;
    frames(1);
    EXPECT_EQ(utf8_of(view().pumpStatusText.getWildcard()), "");
}

TEST_F(Diagnostics, SignalTextsRedrawOnlyWhenTheirValueChanges)
{
    // A buffer scribbled over stays as it is while its field keeps its value.
    char16_t* shown = const_cast<char16_t*>(view().baselineText.getWildcard());
    // This writes into the text's own buffer behind the Model's back, so any redraw would replace
    // the mark and give itself away.
    shown[0] = u'#';
    shown[1] = 0;
    frames(2);
    EXPECT_EQ(utf8_of(view().baselineText.getWildcard()), "#");
    // The new value makes the Model report a change, and the number replaces the mark.
    state.signal_baseline = 77;
    frames(1);
    EXPECT_EQ(utf8_of(view().baselineText.getWildcard()), "77");
}

TEST_F(Diagnostics, PumpButtonStartsWhenIdleAndStopsOtherwise)
{
    struct Case {
        int32_t activity;
        kit::TypedTextId label;
        int32_t after;  // the activity once the device took the command
    };
    // The device keeps a stop in the mailbox and takes a start at once.
    for (const Case c : {Case{activity_emptying, TextId::button_stop, activity_idle},
                         Case{activity_idle, TextId::button_start, activity_sampling},
                         Case{activity_sampling_2, TextId::button_stop, activity_idle}}) {
        // A stop left in the mailbox for one frame ends what the previous case started. The
        // mailbox is then emptied, so a stop found there later must come from the tap.
        device_command = command_stop_test;
        frames(1);
        device_command = command_none;
        state.activity = c.activity;
        frames(1);
        EXPECT_EQ(view().pumpButton.getLabelText().getId(), c.label) << "activity " << c.activity;
        // Label 125 expects green and the others red, so a button that changes its word but not
        // its color fails.
        EXPECT_EQ(view().pumpButton.getLabelColor(),
                  c.label == 125 ? kit::Color::rgb(0, 255, 0) : kit::Color::rgb(255, 0, 0));
        tap(view().pumpButton);
        frames(1);
        EXPECT_EQ(state.activity, c.after) << "activity " << c.activity;
        // A start is taken from the mailbox at once, so the command can be checked only after a
        // stop.
        if (c.after == activity_idle) {
            EXPECT_EQ(device_command, command_stop_test);
        }
    }
}

TEST_F(Diagnostics, PumpButtonReadsStartOnEntryWhateverTheActivity)
{
    // The device is busy before the screen is entered, yet the label must still read start,
    // because it follows changes of the activity and not its value on entry.
    state.activity = activity_emptying;
    app().goto_diagnostics_screen();
    frames(1);
    // The activity did not change since the last tick: the label stays.
    EXPECT_EQ(view().pumpButton.getLabelText().getId(), TextId::button_start);
    EXPECT_TRUE(shows(view().pumpButton.getAbsoluteRect(), kit::Color::rgb(0, 255, 26)));
}

TEST_F(Diagnostics, OptionTogglesFlipTheirBitsAndDiagnosticsModeOnlyEnds)
{
    // word points into the live settings, so the test sees the bit that the toggle writes.
    // clears_only marks an option that a tap can switch off but not on again.
    struct Case {
        diagnostics_option diagnosticsView::*option;
        uint32_t* word;
        uint32_t bit;
        bool clears_only;
    };
    const Case cases[] = {
        {&diagnosticsView::pressureSwitchOption, &settings.hw_options, hw_pressure_switch, false},
        {&diagnosticsView::rhSensorOption, &settings.hw_options, hw_rh_sensor, false},
        {&diagnosticsView::diagnosticsModeOption, &settings.display_flags, display_diagnostics, true},
    };
    for (const Case& c : cases) {
        *c.word |= c.bit;
        // Entering the screen again makes the toggle pick up the bit just set, so the first tap is
        // a switch-off.
        app().goto_diagnostics_screen();
        frames(1);
        kit::ToggleButton& toggle = (view().*c.option).toggle;
        ASSERT_TRUE(toggle.getState());
        tap(toggle);
        EXPECT_EQ(*c.word & c.bit, 0u);
        EXPECT_FALSE(toggle.getState());
        tap(toggle);
        // After the second tap the two hardware options are on again, while diagnostics mode stays
        // off and its toggle falls back to match.
        EXPECT_EQ((*c.word & c.bit) != 0, !c.clears_only);
        EXPECT_EQ(toggle.getState(), !c.clears_only);
        EXPECT_TRUE(on_this_screen());
    }
}

TEST_F(Diagnostics, ClearButtonsAskTheirQuestionAndChangeNothing)
{
    struct Case {
        kit::FlexButton diagnosticsView::*button;
        kit::TypedTextId question;
    };
    for (const Case c :
         {Case{&diagnosticsView::clearBatteryButton, 302}, Case{&diagnosticsView::clearCycleButton, 303}}) {
        // A count other than zero is needed here, or the check after YES could not tell a cleared
        // counter from an untouched one.
        state.cycle_count = 12;
        frames(1);
        tap(view().*c.button);
        ASSERT_TRUE(view().yesNoDialog.isVisible());
        const kit::Drawable* message = find_named(view().yesNoDialog, "message");
        ASSERT_NE(message, nullptr);
        // The search returns a plain Drawable, so the cast relies on the child named "message"
        // being a TextArea.
        EXPECT_EQ(static_cast<const kit::TextArea*>(message)->getTypedText().getId(), c.question);
        // YES closes the dialog and clears nothing here.
        const kit::Drawable* yes = find_named(view().yesNoDialog, "yesButton");
        ASSERT_NE(yes, nullptr);
        tap(*yes);
        EXPECT_FALSE(view().yesNoDialog.isVisible());
        EXPECT_EQ(state.cycle_count, 12);
    }
}

TEST_F(Diagnostics, RhSensorOffClearsTheRhDisplayOnTheNextTick)
{
    settings.hw_options |= hw_rh_sensor;
    // Bit 8 is set beforehand so that its clearing can be seen.
    settings.ui_flags |= 1u << 8;
    frames(1);
    tap(view().rhSensorOption.toggle);
    // The tap changes the hardware option, and the tick in this frame then clears the display flag
    // that depended on it.
    frames(1);
    EXPECT_EQ(settings.hw_options & hw_rh_sensor, 0u);
    EXPECT_EQ(settings.ui_flags & (1u << 8), 0u);
}
