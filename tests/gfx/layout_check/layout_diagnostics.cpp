// The diagnostics screen's widget tree against its layout table.
#include "LayoutFixture.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::LayoutRow;

namespace {

// Opens the diagnostics screen for the table test below, which joins fixed rows with rows built
// from two compact tables and compares them all with a single dump.
class DiagnosticsLayout : public LayoutFixture {
protected:
    void SetUp() override
    {
        // Has to come first, because the next line uses app().
        LayoutFixture::SetUp();
        app().goto_diagnostics_screen();
        // The frames are part of what is tested: the pump button gets its idle green from the
        // first tick, not from opening the screen.
        frames(2);
    }
};

// A one-line readout: its position in its box and its text.
struct Readout {
    // The box's name and the widget's name, joined as a LayoutRow path.
    const char* path;
    // The position is relative to the box, so moving a box changes its own row in the test and
    // none of these.
    int x, y, text_id;
};

// Lines within a column are 15 pixels apart, for example 33, 48, 63, 78 and 93 in the power box's
// right column. Titles start further left than the values under them, at 9 against 21 and at 208
// against 214.
constexpr Readout readouts[] = {
    {"powerBox/systemTitle", 9, 33, TextId::diag_system_title},
    {"powerBox/batteryTitle", 208, 33, TextId::diag_battery_title},
    {"powerBox/adapterCurrentText", 21, 48, TextId::diag_adapter_current},
    {"powerBox/systemPowerText", 21, 63, TextId::diag_system_power},
    {"powerBox/voltageText", 214, 48, TextId::diag_voltage},
    {"powerBox/chargeText", 214, 63, TextId::diag_charge},
    {"powerBox/capacityText", 214, 78, TextId::diag_capacity},
    {"powerBox/batteryCurrentText", 214, 93, TextId::diag_battery_current},
    {"pumpBox/pumpCurrentText", 21, 32, TextId::diag_pump_current},
    {"pumpBox/flowText", 21, 47, TextId::diag_flow},
    {"pumpBox/volumePumpedText", 21, 62, TextId::diag_volume_pumped},
    {"pumpBox/pumpStatusText", 21, 77, TextId::diag_pump_status},
    {"pumpBox/pressureSwitchText", 21, 92, TextId::diag_pressure_switch},
    {"pumpBox/cycleCountText", 21, 107, TextId::diag_cycle_count},
    {"signalBox/adcTitle", 8, 34, TextId::diag_adc_title},
    {"signalBox/signalValueText", 22, 49, TextId::diag_signal_value},
    {"signalBox/baselineText", 22, 64, TextId::diag_baseline},
    {"signalBox/signalMaxText", 22, 79, TextId::diag_signal_max},
    {"signalBox/signalMinText", 22, 94, TextId::diag_signal_min},
    {"signalBox/noiseText", 22, 109, TextId::diag_noise},
    {"signalBox/maxDeviationText", 21, 124, TextId::diag_max_deviation},
    {"signalBox/ledLevelText", 21, 139, TextId::diag_led_level},
};

// The three option rows: a toggle and its text.
struct OptionRow {
    // The row is looked up from the root, its two parts by way of the row's own name.
    const char* row;
    const char* toggle;
    const char* text;
    // Only y differs between the rows; the test supplies the shared x, size and inner offsets.
    int y, text_id;
};

// The tops are 60 pixels apart, which is also the height of a row, so the three stack without
// gaps.
constexpr OptionRow option_rows[] = {
    {"/pressureSwitchOption", "pressureSwitchOption/pressureSwitchToggle", "pressureSwitchOption/pressureSwitchOptionText",
     54, TextId::use_pressure_switch},
    {"/rhSensorOption", "rhSensorOption/rhSensorToggle", "rhSensorOption/rhSensorOptionText", 114, TextId::use_rh_sensor},
    {"/diagnosticsModeOption", "diagnosticsModeOption/diagnosticsModeToggle",
     "diagnosticsModeOption/diagnosticsModeOptionText", 174, TextId::diagnostics_mode},
};

TEST_F(DiagnosticsLayout, FreshScreenHasTheTableLayout)
{
    // Not const, because the loops below append to it. Several edges agree and should move
    // together: the clear buttons end at their box's width, 358 + 176 = 534, and the signal title
    // and humidity text end with the signal box at 18 + 265 = 22 + 261 = 14 + 269 = 283.
    std::vector<LayoutRow> rows = {
        {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/backgroundTile", .x = 0, .y = 0, .w = 1024, .h = 600, .bitmaps = {BitmapId::background_tile}},
        {.path = "/sideMenu", .x = 944, .y = 0},
        {.path = "/header", .x = 0, .y = 0, .w = 944, .h = 45},
        {.path = "/title", .text_id = TextId::diag_title},
        {.path = "/firmwareText", .x = 596, .y = 0, .w = 348, .h = 17, .text_id = TextId::diag_firmware},
        {.path = "/powerBox", .x = 14, .y = 66, .w = 534, .h = 108},
        {.path = "powerBox/powerTitle", .text_id = TextId::diag_power_title},
        {.path = "powerBox/clearBatteryButton", .x = 358, .y = 29, .w = 176, .h = 60, .text_id = TextId::diag_clear_battery},
        {.path = "/pumpBox", .x = 14, .y = 215, .w = 534, .h = 122},
        {.path = "pumpBox/pumpTitle", .text_id = TextId::diag_pump_title},
        // "Start" on entry; the first tick reports the start state's idle
        // activity, which paints it in the idle green.
        {.path = "pumpBox/pumpButton", .x = 188, .y = 0, .color = "#00ff00", .text_id = TextId::button_start},
        {.path = "pumpBox/clearCycleButton", .x = 358, .y = 62, .w = 176, .h = 60, .text_id = TextId::diag_clear_cycle_counter},
        {.path = "/signalBox", .x = 14, .y = 364, .w = 269, .h = 154},
        // A screen-level text over the box's top, inside the box.
        {.path = "/signalTitle", .x = 18, .y = 366, .w = 265, .text_id = TextId::diag_signal_title},
        {.path = "/rhSensorText", .x = 22, .y = 527, .w = 261, .h = 15, .text_id = TextId::diag_rh_sensor},
        {.path = "/yesNoDialog", .x = 0, .y = 0, .visible = 0},
    };
    // Each readout must also be visible, which the option rows below do not ask.
    for (const Readout& r : readouts) {
        rows.push_back({.path = r.path, .x = r.x, .y = r.y, .visible = 1, .text_id = r.text_id});
    }
    for (const OptionRow& o : option_rows) {
        // The row ends at 568 + 376 = 944, where the side menu begins.
        rows.push_back({.path = o.row, .x = 568, .y = o.y, .w = 376, .h = 60});
        // Toggle and text are placed relative to their row, so the same offsets serve all three.
        rows.push_back({.path = o.toggle, .x = 6, .y = 8});
        rows.push_back({.path = o.text, .x = 68, .y = 15, .text_id = o.text_id});
    }
    // One comparison for the whole table, so a failure lists every difference at once.
    EXPECT_EQ(differences(rows), "");
}

}  // namespace
