// The diagnostics screen's widget tree against its layout table.
#include "LayoutFixture.h"

using layout_check::LayoutRow;

namespace {

class DiagnosticsLayout : public LayoutFixture {
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        app().goto_diagnostics_screen();
        frames(2);
    }
};

// A one-line readout: its position in its box and its text.
struct Readout {
    const char* path;
    int x, y, text_id;
};

constexpr Readout readouts[] = {
    {"powerBox/systemTitle", 9, 33, 166},            // "SYSTEM"
    {"powerBox/batteryTitle", 208, 33, 165},         // "BATTERY"
    {"powerBox/adapterCurrentText", 21, 48, 99},     // "Adapter Current <>mA"
    {"powerBox/systemPowerText", 21, 63, 96},        // "System Power <>mW"
    {"powerBox/voltageText", 214, 48, 95},           // "Voltage <> mV"
    {"powerBox/chargeText", 214, 63, 87},            // "Charge <> mAh"
    {"powerBox/capacityText", 214, 78, 86},          // "Capacity <> mAh"
    {"powerBox/batteryCurrentText", 214, 93, 97},    // "Current <>"
    {"pumpBox/pumpCurrentText", 21, 32, 92},         // "Current: <> mA"
    {"pumpBox/flowText", 21, 47, 90},                // "Flow <> ml/min"
    {"pumpBox/volumePumpedText", 21, 62, 89},        // "Volume Pumped <> ml"
    {"pumpBox/pumpStatusText", 21, 77, 88},          // "Status: <>"
    {"pumpBox/pressureSwitchText", 21, 92, 164},     // "Pressure Switch: <>"
    {"pumpBox/cycleCountText", 21, 107, 211},        // "Cycle Count <>"
    {"signalBox/adcTitle", 8, 34, 73},               // "R2 ADC:"
    {"signalBox/signalValueText", 22, 49, 83},       // "Value <>"
    {"signalBox/baselineText", 22, 64, 81},          // "Baseline <>"
    {"signalBox/signalMaxText", 22, 79, 79},         // "Max <>"
    {"signalBox/signalMinText", 22, 94, 77},         // "Min <>"
    {"signalBox/noiseText", 22, 109, 75},            // "Noise p-p <>"
    {"signalBox/maxDeviationText", 21, 124, 72},     // "Max Deviation <>"
    {"signalBox/ledLevelText", 21, 139, 71},         // "LED Level <>"
};

// The three option rows: a toggle and its text.
struct OptionRow {
    const char* row;
    const char* toggle;
    const char* text;
    int y, text_id;
};

constexpr OptionRow option_rows[] = {
    {"/pressureSwitchOption", "pressureSwitchOption/pressureSwitchToggle", "pressureSwitchOption/pressureSwitchOptionText",
     54, 228},
    {"/rhSensorOption", "rhSensorOption/rhSensorToggle", "rhSensorOption/rhSensorOptionText", 114, 304},
    {"/diagnosticsModeOption", "diagnosticsModeOption/diagnosticsModeToggle",
     "diagnosticsModeOption/diagnosticsModeOptionText", 174, 361},
};

TEST_F(DiagnosticsLayout, FreshScreenHasTheTableLayout)
{
    std::vector<LayoutRow> rows = {
        {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/backgroundTile", .x = 0, .y = 0, .w = 1024, .h = 600, .bitmaps = "31"},
        {.path = "/sideMenu", .x = 944, .y = 0},
        {.path = "/header", .x = 0, .y = 0, .w = 944, .h = 45},
        {.path = "/title", .text_id = 100},
        {.path = "/firmwareText", .x = 596, .y = 0, .w = 348, .h = 17, .text_id = 184},
        {.path = "/powerBox", .x = 14, .y = 66, .w = 534, .h = 108},
        {.path = "powerBox/powerTitle", .text_id = 94},
        {.path = "powerBox/clearBatteryButton", .x = 358, .y = 29, .w = 176, .h = 60, .text_id = 300},
        {.path = "/pumpBox", .x = 14, .y = 215, .w = 534, .h = 122},
        {.path = "pumpBox/pumpTitle", .text_id = 93},
        // "Start" in green on entry, whatever the activity.
        {.path = "pumpBox/pumpButton", .x = 188, .y = 0, .color = "#00ff1a", .text_id = 125},
        {.path = "pumpBox/clearCycleButton", .x = 358, .y = 62, .w = 176, .h = 60, .text_id = 301},
        {.path = "/signalBox", .x = 14, .y = 364, .w = 269, .h = 154},
        // A screen-level text over the box's top, wider than the box, so that
        // the translated titles fit.
        {.path = "/signalTitle", .x = 18, .y = 366, .w = 265, .text_id = 84},
        {.path = "/rhSensorText", .x = 22, .y = 527, .w = 261, .h = 15, .text_id = 186},
        {.path = "/yesNoDialog", .x = 0, .y = 0, .visible = 0},
    };
    for (const Readout& r : readouts) {
        rows.push_back({.path = r.path, .x = r.x, .y = r.y, .visible = 1, .text_id = r.text_id});
    }
    for (const OptionRow& o : option_rows) {
        rows.push_back({.path = o.row, .x = 568, .y = o.y, .w = 376, .h = 60});
        rows.push_back({.path = o.toggle, .x = 6, .y = 8});
        rows.push_back({.path = o.text, .x = 68, .y = 15, .text_id = o.text_id});
    }
    EXPECT_EQ(differences(rows), "");
}

} // namespace
