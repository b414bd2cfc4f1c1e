// The settings screen's widget tree against its layout table: the fresh
// screen of each test type, the WRD6 two-column layout, the screen without
// printer and Wi-Fi module, and the print options panel opened from its
// button.
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "app/FrontendApplication.h"
#include "texts/Texts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::DumpedWidget;
using layout_check::LayoutRow;

namespace {

// The three option bits that open() passes by default. hw_wrd6 is left out, so a plain open()
// gives the QRT9 layout that qrt9_device_rows describes; tests of a smaller or different device
// build their own mask.
constexpr uint32_t all_options = hw_rh_sensor | hw_printer | hw_wifi;

// The names of the children of the one widget named `parent` ("" for the
// screen's root), in the order they were added, joined by commas.
std::string children_of(const std::vector<DumpedWidget>& dump, const std::string& parent)
{
    // The dump is a flat list in which each widget holds the index of its parent, and entry 0 is
    // the root. An empty name therefore starts at 0 and skips the search; another name starts at
    // -1, meaning not found yet.
    int index = parent.empty() ? 0 : -1;
    // The index < 0 condition ends the search at the first match, so the name has to be unique in
    // the dump for the answer to mean anything.
    for (int i = 0; i < int(dump.size()) && index < 0; ++i) {
        if (dump[i].name == parent) index = i;
    }
    std::string out;
    for (const DumpedWidget& w : dump) {
        // The index >= 0 test keeps an unknown parent from matching an entry whose own parent is
        // -1; the result is then an empty string, the same as for a widget without children. The
        // comma goes in front of each name but the first: "wifiIndicator", then
        // "wifiIndicator,wifiButton".
        if (index >= 0 && w.parent == index) out += (out.empty() ? "" : ",") + w.name;
    }
    return out;
}

// The screen root in the order the widgets are added (later on top).
const char* const root_order =
    "background,backgroundTile,sideMenu,wifiGroup,dateTimeRow,languageRow,diagnosticsRow,eraseLogRow,limitsRow,"
    "printingRow,simulationRow,rhRow,bottleGroup,continuousGroup,sampleRow,testTypeRow,resultLabelRow,"
    "resultFormatRow,headerBar,formatChooser,testTypeChooser,languageChooser,printPanel,yesNoDialog,"
    "dateTimeSetter,wifiPanel,keyboard";

// Rows inside their containers, in the order the widgets are added.
struct ChildOrder {
    // A bare widget name, not a path; children_of takes the first widget in the dump that has it.
    const char* parent;
    // Compared as one whole string, so it must have no spaces after the commas, and an added,
    // missing or swapped child is reported.
    const char* children;
};
// Nested containers get an entry of their own: continuousGroup lists its rows, and flushRow,
// waitRow and the others then list their widgets. The overlays are not here; their place among the
// root's children is checked through root_order, and the children of printPanel are compared in
// the print panel test.
const ChildOrder row_orders[] = {
    {"wifiGroup", "wifiIndicator,wifiButton"},
    {"dateTimeRow", "dateTimeImage,dateText,timeText"},
    {"languageRow", "languageButton,languageImage,languageText"},
    {"diagnosticsRow", "diagnosticsImage,diagnosticsToggle,diagnosticsText"},
    {"eraseLogRow", "eraseLogCaption,eraseLogButton,eraseLogImage"},
    {"limitsRow", "limitsCaption,limitsImage,limitsButton"},
    {"printingRow", "printingCaption,printingButton,printerImage,printerReadyImage"},
    {"simulationRow", "simulationText,simulationToggle"},
    {"rhRow", "rhImage,rhToggle,rhText"},
    {"sampleRow", "sampleValue,sampleSlider,sampleLabel,sampleButton"},
    {"testTypeRow", "testTypeText,testTypeButton"},
    {"resultLabelRow", "referenceButton,resultLabelText"},
    {"resultFormatRow", "resultFormatText,resultFormatButton"},
    {"headerBar", "headerBox,firmwareText,calibrationText,uncalibratedText,headerImage"},
    {"continuousGroup", "flushRow,waitRow,repeatRow,stopWhenCleanRow,stopAfterRow"},
    {"flushRow", "flushValue,flushButton,flushSlider,flushLabel"},
    {"waitRow", "waitValue,waitSlider,waitLabel,waitButton"},
    {"repeatRow", "repeatValue,repeatSlider,repeatLabel,repeatButton"},
    {"stopWhenCleanRow", "stopWhenCleanText,stopWhenCleanToggle"},
    {"stopAfterRow", "stopAfterText,confirmationsValue,confirmationsSlider,confirmationsLabel,confirmationsButton"},
    {"bottleGroup", "manualBottleRow,bottleSizeRow,verificationRow,summaryText,fluidRequiredText"},
    {"manualBottleRow", "manualBottleText,manualBottleToggle"},
    {"bottleSizeRow", "bottleSizeValue,bottleSizeSlider,bottleSizeLabel"},
    {"verificationRow", "verificationText,verificationToggle"},
};

// Every widget of the screen's table that does not move or change with the
// settings: positions relative to the parent, bitmap sizes for images and
// bitmap buttons. Texts white, value texts near-white.
const std::vector<LayoutRow> fixed_rows = {
    {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
    {.path = "/backgroundTile", .x = 0, .y = 0, .w = 1024, .h = 600, .bitmaps = {BitmapId::background_tile}},
    {.path = "/sideMenu", .x = 944, .y = 0},
    {.path = "/wifiGroup/wifiButton", .x = 0, .y = 0, .w = 60, .h = 60, .visible = 1, .bitmaps = {BitmapId::invisible, BitmapId::invisible}},
    {.path = "/dateTimeRow", .x = 540, .y = 298, .w = 380, .h = 60},
    {.path = "dateTimeRow/dateTimeImage", .x = 5, .y = 5, .w = 50, .h = 50, .bitmaps = {BitmapId::clock}},
    {.path = "dateTimeRow/dateText", .x = 68, .y = 0, .w = 200, .h = 29, .color = "#fcfcfc"},
    {.path = "dateTimeRow/timeText", .x = 68, .y = 29, .color = "#fcfcfc"},
    {.path = "languageRow/languageButton", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed}},
    {.path = "languageRow/languageImage", .x = 68, .y = 10, .w = 133, .h = 16, .bitmaps = {BitmapId::language_strip}},
    {.path = "languageRow/languageText", .x = 68, .y = 24, .color = "#ffffff", .text_id = TextId::settings_language},
    {.path = "diagnosticsRow/diagnosticsImage", .x = 10, .y = 11, .w = 40, .h = 39, .bitmaps = {BitmapId::diagnostics}},
    {.path = "diagnosticsRow/diagnosticsToggle", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::frame_toggle_off, BitmapId::frame_toggle_on}},
    {.path = "diagnosticsRow/diagnosticsText", .x = 68, .y = 16, .color = "#ffffff", .text_id = TextId::settings_diagnostics},
    {.path = "eraseLogRow/eraseLogCaption", .x = 68, .y = 16, .color = "#fa7d7d", .text_id = TextId::settings_erase_log},
    {.path = "eraseLogRow/eraseLogButton", .x = 6, .y = 11, .w = 40, .h = 41, .bitmaps = {BitmapId::erase_plate, BitmapId::erase_plate}},
    {.path = "eraseLogRow/eraseLogImage", .x = 10, .y = 16, .w = 30, .h = 30, .bitmaps = {BitmapId::refuse}},
    {.path = "limitsRow/limitsCaption", .x = 68, .y = 16, .color = "#ffffff", .text_id = TextId::contamination_limits},
    {.path = "limitsRow/limitsImage", .x = 6, .y = 11, .w = 47, .h = 41, .bitmaps = {BitmapId::limits}},
    {.path = "limitsRow/limitsButton", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button}},
    {.path = "printingRow/printingCaption", .x = 68, .y = 16, .color = "#ffffff", .text_id = TextId::settings_printing},
    {.path = "printingRow/printingButton", .x = 0, .y = -1, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button}},
    {.path = "printingRow/printerImage", .x = 6, .y = 5, .w = 48, .h = 48, .bitmaps = {BitmapId::print}},
    {.path = "printingRow/printerReadyImage", .x = 30, .y = 30, .w = 30, .h = 30, .bitmaps = {BitmapId::ready_badge}},
    {.path = "simulationRow/simulationText", .x = 68, .y = 16, .color = "#ffffff", .text_id = TextId::settings_simulation},
    {.path = "simulationRow/simulationToggle", .x = 6, .y = 8, .w = 44, .h = 44, .bitmaps = {BitmapId::toggle_off, BitmapId::toggle_on}},
    {.path = "rhRow/rhImage", .x = 10, .y = 17, .w = 40, .h = 28, .bitmaps = {BitmapId::humidity}},
    {.path = "rhRow/rhToggle", .x = 1, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::frame_toggle_off, BitmapId::frame_toggle_on}},
    {.path = "rhRow/rhText", .x = 68, .y = 16, .color = "#ffffff", .text_id = TextId::settings_water_content},

    {.path = "/sampleRow", .x = 158, .y = 300, .w = 350, .h = 60},
    {.path = "sampleRow/sampleValue", .x = 0, .y = 15, .w = 75, .h = 30, .color = "#fcfcfc", .text_id = TextId::settings_value},
    {.path = "sampleRow/sampleSlider", .x = 89, .y = 10, .bitmaps = {BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible}},
    {.path = "sampleRow/sampleLabel", .x = 92, .y = 15, .color = "#ffffff", .text_id = TextId::settings_sample},
    {.path = "sampleRow/sampleButton", .x = 259, .y = 0, .w = 60, .h = 60, .color = "#ffffff", .text_id = TextId::settings_sample_button, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed}},
    {.path = "/testTypeRow", .x = 0, .y = 171, .w = 558, .h = 60},
    {.path = "testTypeRow/testTypeText", .x = 250, .y = 14, .w = 314, .h = 32, .color = "#fcfcfc"},
    {.path = "testTypeRow/testTypeButton", .x = 7, .y = 0, .w = 230, .h = 60, .color = "#ffffff", .text_id = TextId::settings_test_type, .bitmaps = {BitmapId::button_wide, BitmapId::button_wide_pressed}},
    {.path = "/resultLabelRow", .x = 0, .y = 52, .w = 888, .h = 60},
    {.path = "resultLabelRow/referenceButton", .x = 7, .y = 0, .w = 230, .h = 60, .color = "#ffffff", .text_id = TextId::settings_reference_button, .bitmaps = {BitmapId::button_wide, BitmapId::button_wide_pressed}},
    {.path = "resultLabelRow/resultLabelText", .x = 250, .y = 14, .w = 637, .h = 32, .color = "#fcfcfc", .text_id = TextId::result_label},
    {.path = "/resultFormatRow", .x = 0, .y = 111, .w = 558, .h = 60},
    {.path = "resultFormatRow/resultFormatText", .x = 250, .y = 14, .w = 288, .h = 32, .color = "#fcfcfc"},
    {.path = "resultFormatRow/resultFormatButton", .x = 7, .y = 0, .w = 230, .h = 60, .color = "#ffffff", .text_id = TextId::settings_result_format_button, .bitmaps = {BitmapId::button_wide, BitmapId::button_wide_pressed}},

    {.path = "/headerBar", .x = 0, .y = 0, .w = 944, .h = 45, .visible = 1},
    {.path = "headerBar/headerBox", .x = 0, .y = 0, .w = 944, .h = 45, .color = "#f6a82c"},
    {.path = "headerBar/firmwareText", .x = 540, .y = 0, .w = 400, .h = 15, .visible = 1, .color = "#000000", .text_id = TextId::firmware_and_serial},
    {.path = "headerBar/calibrationText", .x = 126, .y = 12, .w = 818, .h = 33, .text_id = TextId::calibration_due_days},
    {.path = "headerBar/uncalibratedText", .x = 704, .y = 12, .color = "#ff0000", .text_id = TextId::uncalibrated},
    {.path = "headerBar/headerImage", .x = 16, .y = 7, .w = 30, .h = 30, .bitmaps = {BitmapId::ready_badge}},

    // Continuous group.
    {.path = "/continuousGroup", .x = 0, .y = 240, .w = 520, .h = 361},
    {.path = "continuousGroup/flushRow", .x = 158, .y = 0, .w = 350, .h = 60},
    {.path = "flushRow/flushValue", .x = 0, .y = 15, .w = 75, .h = 30, .color = "#fcfcfc", .text_id = TextId::settings_flush_value},
    {.path = "flushRow/flushButton", .x = 259, .y = 0, .w = 60, .h = 60, .color = "#ffffff", .text_id = TextId::settings_flush_button, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed}},
    {.path = "flushRow/flushSlider", .x = 88, .y = 10, .bitmaps = {BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible}},
    {.path = "flushRow/flushLabel", .x = 93, .y = 15, .color = "#ffffff", .text_id = TextId::settings_flush},
    {.path = "continuousGroup/waitRow", .x = 158, .y = 120, .w = 350, .h = 60},
    {.path = "waitRow/waitValue", .x = 0, .y = 15, .w = 75, .h = 30, .color = "#fcfcfc", .text_id = TextId::settings_wait_value},
    {.path = "waitRow/waitSlider", .x = 88, .y = 10, .bitmaps = {BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible}},
    {.path = "waitRow/waitLabel", .x = 93, .y = 15, .color = "#ffffff", .text_id = TextId::settings_wait},
    {.path = "waitRow/waitButton", .x = 259, .y = 0, .w = 60, .h = 60, .color = "#ffffff", .text_id = TextId::settings_wait_button, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed}},
    {.path = "continuousGroup/repeatRow", .x = 158, .y = 180, .w = 350, .h = 60},
    {.path = "repeatRow/repeatValue", .x = 0, .y = 15, .w = 75, .h = 30, .color = "#fcfcfc"},
    {.path = "repeatRow/repeatSlider", .x = 88, .y = 10, .bitmaps = {BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible}},
    {.path = "repeatRow/repeatLabel", .x = 92, .y = 15, .color = "#ffffff", .text_id = TextId::settings_repeat},
    {.path = "repeatRow/repeatButton", .x = 259, .y = 0, .w = 60, .h = 60, .visible = 0, .color = "#ffffff", .text_id = TextId::settings_repeat_button, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed}},
    {.path = "continuousGroup/stopWhenCleanRow", .x = 0, .y = 240, .w = 289, .h = 60},
    {.path = "stopWhenCleanRow/stopWhenCleanText", .x = 36, .y = 13, .color = "#ffffff", .text_id = TextId::settings_stop_when_clean},
    {.path = "stopWhenCleanRow/stopWhenCleanToggle", .x = 245, .y = 8, .w = 44, .h = 44, .bitmaps = {BitmapId::toggle_off, BitmapId::toggle_on}},
    {.path = "continuousGroup/stopAfterRow", .x = 3, .y = 300, .w = 505, .h = 60},
    {.path = "stopAfterRow/stopAfterText", .x = 18, .y = 15, .w = 179, .h = 34, .color = "#ffffff", .text_id = TextId::settings_stop_after},
    {.path = "stopAfterRow/confirmationsValue", .x = 198, .y = 15, .w = 32, .h = 33, .color = "#fcfcfc", .text_id = TextId::settings_repeat_value},
    {.path = "stopAfterRow/confirmationsSlider", .x = 243, .y = 10, .bitmaps = {BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible}},
    {.path = "stopAfterRow/confirmationsLabel", .x = 247, .y = 15, .color = "#ffffff", .text_id = TextId::settings_confirmations},
    {.path = "stopAfterRow/confirmationsButton", .x = 414, .y = 0, .w = 60, .h = 60, .visible = 0, .color = "#ffffff", .text_id = TextId::settings_confirmations_button, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed}},

    // Bottle group.
    {.path = "/bottleGroup", .x = 0, .y = 240, .w = 520, .h = 361},
    {.path = "bottleGroup/manualBottleRow", .x = 0, .y = 0, .w = 520, .h = 60},
    {.path = "manualBottleRow/manualBottleText", .x = 250, .y = 14, .color = "#ffffff", .text_id = TextId::manual_bottle_sample},
    {.path = "manualBottleRow/manualBottleToggle", .x = 200, .y = 8, .w = 44, .h = 44, .bitmaps = {BitmapId::toggle_off, BitmapId::toggle_on}},
    {.path = "bottleGroup/bottleSizeRow", .x = 0, .y = 60, .w = 520, .h = 60},
    {.path = "bottleSizeRow/bottleSizeValue", .x = 130, .y = 15, .w = 100, .h = 30, .color = "#fcfcfc", .text_id = TextId::settings_volume_ml},
    {.path = "bottleSizeRow/bottleSizeSlider", .x = 240, .y = 10, .bitmaps = {BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible}},
    {.path = "bottleSizeRow/bottleSizeLabel", .x = 250, .y = 15, .color = "#ffffff", .text_id = TextId::settings_bottle_size},
    {.path = "bottleGroup/verificationRow", .x = 0, .y = 180, .w = 520, .h = 60},
    {.path = "verificationRow/verificationText", .x = 250, .y = 14, .color = "#ffffff", .text_id = TextId::settings_verification_test},
    {.path = "verificationRow/verificationToggle", .x = 200, .y = 8, .w = 44, .h = 44, .bitmaps = {BitmapId::toggle_off, BitmapId::toggle_on}},
    {.path = "bottleGroup/summaryText", .x = 0, .y = 261, .w = 500, .h = 29, .color = "#fcfcfc", .text_id = TextId::wrd6_flush_sample_volumes},
    {.path = "bottleGroup/fluidRequiredText", .x = 0, .y = 300, .w = 499, .h = 30, .color = "#e0b240", .text_id = TextId::fluid_required},

    // The overlays, all hidden on entry; the keyboard last, beside the side menu.
    {.path = "/formatChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 0},
    {.path = "/testTypeChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 0},
    {.path = "/languageChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 0},
    {.path = "/printPanel", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 0},
    {.path = "/yesNoDialog", .x = 0, .y = 1, .w = 1024, .h = 600, .visible = 0},
    {.path = "/dateTimeSetter", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 0},
    {.path = "/wifiPanel", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 0},
    {.path = "/keyboard", .x = 0, .y = 0, .w = 945, .h = 600, .visible = 0},
};

// The device-option rows of the QRT9 layout (one column at x 540, the icon
// buttons along the bottom), each 60 high.
const std::vector<LayoutRow> qrt9_device_rows = {
    {.path = "/wifiGroup", .x = 660, .y = 540, .w = 60, .h = 60, .visible = 1},
    {.path = "/languageRow", .x = 540, .y = 420, .h = 60, .visible = 1},
    {.path = "/diagnosticsRow", .x = 540, .y = 360, .h = 60, .visible = 1},
    {.path = "/eraseLogRow", .x = 735, .y = 540, .h = 60, .visible = 1},
    {.path = "/limitsRow", .x = 600, .y = 540, .h = 60, .visible = 1},
    {.path = "/printingRow", .x = 540, .y = 540, .h = 60, .visible = 1},
    {.path = "/simulationRow", .x = 540, .y = 480, .h = 60, .visible = 1},
    {.path = "/rhRow", .x = 540, .y = 240, .h = 60, .visible = 1},
    {.path = "eraseLogCaption", .visible = 0},
    {.path = "limitsCaption", .visible = 0},
    {.path = "printingCaption", .visible = 0},
    {.path = "/resultLabelRow", .visible = 1},
    {.path = "/resultFormatRow", .visible = 1},
    {.path = "/testTypeRow", .visible = 1},
};

// Drives the real application and compares what it shows with the tables above. A test calls
// open(), which writes the settings, enters the screen and lets two frames run; then differences()
// and order_differences() look at the widget tree and give an empty text when it matches. tap()
// changes the screen between two such checks. The settings are shared with the application, so a
// value written after open() needs the screen to be entered again.
class SettingsLayout : public LayoutFixture {
protected:
    // The language is set through a function of the texts namespace and not through a fixture
    // object, so a value left by an earlier test could still be in force. It is reset here and
    // again in TearDown.
    void SetUp() override
    {
        // The base fixture goes first, so the language is set on an environment that is already
        // prepared.
        LayoutFixture::SetUp();
        texts::set_language(0);
    }
    // Mirrors SetUp in reverse: the language goes back to 0 while the base fixture is still up,
    // and the base is taken down last.
    void TearDown() override
    {
        texts::set_language(0);
        LayoutFixture::TearDown();
    }

    // Writes the settings that the tables depend on, so that a second call in the same test does
    // not inherit them from the first. repeat_count is not among them; a test that depends on it
    // must set it before calling.
    void open(int32_t test_type, uint32_t hw_options = all_options, uint32_t ui_flags = 0)
    {
        settings.test_type = test_type;
        settings.hw_options = hw_options;
        settings.ui_flags = ui_flags;
        // Gives the bottle cases a bottle size for which the size and verification rows are both
        // expected.
        settings.bottle_size_ml = 500;
        // The format whose name the fresh screen test expects in resultFormatText,
        // format_as_4059e_table_1.
        settings.reporting_format = 3;
        // Without a date the header shows uncalibratedText and hides calibrationText. As this is
        // written on each call, a test that wants a date must set it after open() and enter the
        // screen again.
        settings.calibration_due = no_date;
        settings.display_flags = 0;
        settings.language = 0;
        // Comes after the assignments, so that the screen is entered with the new settings already
        // in place.
        app().goto_settings_screen();
        // Two frames pass before a test reads the tree, so the application has had time to act on
        // the change of screen.
        frames(2);
    }

    // Taps the middle of the one widget named `name`, as a finger would.
    void tap(const char* name)
    {
        // Counts the matches instead of stopping at the first, so that both a missing and a
        // duplicated name are caught below.
        int found = 0;
        // The loop walks a snapshot taken before the tap, so whatever the tap changes does not
        // alter the list being read.
        for (const DumpedWidget& w : dump_screen()) {
            if (w.name != name) continue;
            ++found;
            // Uses absolute coordinates because the dumped widget may sit inside a moved row.
            // printingButton is at (0, -1) in a row at (540, 540) and measures 60 by 60, so the
            // tap lands at 540 + 30 = 570 and 539 + 30 = 569. The sums are int and are narrowed
            // explicitly; points on the 1024 by 600 screen fit easily.
            hal_.tap(int16_t(w.abs_x + w.w / 2), int16_t(w.abs_y + w.h / 2));
        }
        // A fatal assertion returns from this function alone: the frames below are skipped, but
        // the calling test goes on to its next line. Such assertions also need the function to
        // return void.
        ASSERT_EQ(found, 1) << name;
        // Lets the application handle the tap before the caller looks at the tree again.
        frames(2);
    }

    // Collects every mismatch instead of stopping at the first. The result is empty when the root
    // and each container in row_orders have the expected children, otherwise it has one line per
    // wrong container with the order actually found; the expected order has to be looked up in the
    // tables.
    std::string order_differences()
    {
        // One dump serves all the comparisons, so they describe the same moment.
        const std::vector<DumpedWidget> dump = dump_screen();
        std::string out;
        // The left side is a std::string, so this compares the text and not the pointers.
        if (children_of(dump, "") != root_order) out += "root: " + children_of(dump, "") + "\n";
        for (const ChildOrder& o : row_orders) {
            const std::string got = children_of(dump, o.parent);
            // The conversion of o.parent is needed because two C strings cannot be joined with +.
            // A container that is missing from the tree shows up here with nothing after the
            // colon.
            if (got != o.children) out += std::string(o.parent) + ": " + got + "\n";
        }
        return out;
    }
};

// The reference case: the child order, the fixed positions, the QRT9 device rows and the rows that
// depend on settings are each compared, so a failure tells which of the four groups moved.
TEST_F(SettingsLayout, FreshOnlineScreenHasTheTableLayout)
{
    // Uses the default mask and no ui_flags, so sensor, printer and Wi-Fi module are present.
    open(test_online);
    EXPECT_EQ(order_differences(), "");
    // Includes widgets inside hidden containers, such as those of bottleGroup: their positions
    // must hold although the online test does not show them.
    EXPECT_EQ(differences(fixed_rows), "");
    EXPECT_EQ(differences(qrt9_device_rows), "");
    // What follows from the values written by open(), and so cannot be in fixed_rows. The online
    // test shows the flush row and the sample row and hides the rows for waiting, repeating and
    // stopping.
    const std::vector<LayoutRow> state_rows = {
        {.path = "/wifiGroup/wifiIndicator", .x = 0, .y = 0, .visible = 1},
        {.path = "printerImage", .visible = 1},
        {.path = "printerReadyImage", .visible = 1},
        {.path = "/rhRow", .visible = 1},
        // The presenter's names for the test type and the format.
        {.path = "testTypeText", .text_id = TextId::test_type_online},
        {.path = "resultFormatText", .text_id = TextId::format_as_4059e_table_1},
        // No calibration date.
        {.path = "uncalibratedText", .visible = 1},
        {.path = "calibrationText", .visible = 0},
        {.path = "/continuousGroup", .visible = 1},
        {.path = "/bottleGroup", .visible = 0},
        {.path = "/sampleRow", .visible = 1},
        {.path = "flushRow", .visible = 1},
        {.path = "waitRow", .visible = 0},
        {.path = "repeatRow", .visible = 0},
        {.path = "stopWhenCleanRow", .visible = 0},
        {.path = "stopAfterRow", .visible = 0},
    };
    EXPECT_EQ(differences(state_rows), "");
}

// Runs the cases one after another on the same application, with no SetUp between them. Each case
// thus also checks that the screen drops the rows of the case before it.
TEST_F(SettingsLayout, RowsOfEachTestTypeShowWhereTheTableSays)
{
    // One line of the table: the settings to open the screen with, followed by what should then be
    // seen.
    struct Case {
        int32_t test_type;
        // Handed to open() as it is; 0 leaves both stop-when-clean and the manual bottle sample
        // off.
        uint32_t ui_flags;
        // The text id expected in testTypeText, the name shown beside the test type button.
        int type_text;
        // 1 for visible and 0 for hidden, in the order the initializers list them. The first three
        // belong to children of the root and are compared as they stand. The others belong to rows
        // inside a group and count only when that group is visible, so the zeros for bottle_size
        // and verification in the continuous cases are not compared.
        int continuous, bottle, sample, wait, repeat, stop_when_clean, stop_after, bottle_size, verification;
        // Does not pass through the group filters below, so the bottle cases have to give ANY
        // themselves. The stop-when-clean case still expects the endless text although its repeat
        // row is hidden.
        int repeat_text;
    };
    // The swaps follow from shared space. bottleSizeRow is at 240 + 60 = 300 on the screen,
    // exactly where sampleRow starts, so a bottle case shows one or the other. In the continuous
    // group the same height lies free between flushRow at 240 and waitRow at 240 + 120 = 360, and
    // the sample row fills it.
    const Case cases[] = {
        // online continuous, endless repeat shows the infinity text
        {test_online_continuous, 0, TextId::test_type_online_continuous, 1, 0, 1, 1, 1, 1, 0, 0, 0, TextId::settings_repeat_endless},
        // online continuous, stop when clean: the stop-after row replaces the repeat row
        {test_online_continuous, ui_stop_when_clean, TextId::test_type_online_continuous, 1, 0, 1, 1, 0, 1, 1, 0, 0, TextId::settings_repeat_endless},
        // bottle with a 500 ml bottle: size and verification rows
        {test_bottle, 0, TextId::test_type_bottle, 0, 1, 0, 0, 0, 0, 0, 1, 1, layout_check::ANY},
        // manual bottle sample: the sample row instead of the bottle size
        {test_bottle, ui_manual_bottle_sample, TextId::test_type_bottle, 0, 1, 1, 0, 0, 0, 0, 0, 1, layout_check::ANY},
    };
    for (const Case& c : cases) {
        // The expectations are the same source lines for each case, so the trace is what tells in
        // a failure message which case was running.
        SCOPED_TRACE(testing::Message() << "test type " << c.test_type << ", ui_flags " << c.ui_flags);
        // Zero stands for endless repetition and leads to settings_repeat_endless. It has to come
        // before open(), which neither sets the count nor enters the screen a second time.
        settings.repeat_count = 0;
        open(c.test_type, all_options, c.ui_flags);
        // The rows of a hidden group keep whatever state they had.
        const auto in_continuous = [&](int v) { return c.continuous ? v : layout_check::ANY; };
        // Turns an expectation into ANY while the bottle group is hidden. In the continuous cases
        // in_bottle(1) therefore yields ANY, while in the bottle cases it stays 1 and the row must
        // be visible.
        const auto in_bottle = [&](int v) { return c.bottle ? v : layout_check::ANY; };
        // The literal 1s are rows that do not vary within their group: the flush row in both
        // continuous cases, and the manual bottle row, the summary and the fluid text in both
        // bottle cases.
        const std::vector<LayoutRow> rows = {
            {.path = "testTypeText", .text_id = c.type_text},
            {.path = "/continuousGroup", .visible = c.continuous},
            {.path = "/bottleGroup", .visible = c.bottle},
            {.path = "/sampleRow", .visible = c.sample},
            {.path = "flushRow", .visible = in_continuous(1)},
            {.path = "waitRow", .visible = in_continuous(c.wait)},
            {.path = "repeatRow", .visible = in_continuous(c.repeat)},
            {.path = "repeatValue", .text_id = c.repeat_text},
            {.path = "stopWhenCleanRow", .visible = in_continuous(c.stop_when_clean)},
            {.path = "stopAfterRow", .visible = in_continuous(c.stop_after)},
            {.path = "manualBottleRow", .visible = in_bottle(1)},
            {.path = "bottleSizeRow", .visible = in_bottle(c.bottle_size)},
            {.path = "verificationRow", .visible = in_bottle(c.verification)},
            {.path = "summaryText", .visible = in_bottle(1)},
            {.path = "fluidRequiredText", .visible = in_bottle(1)},
        };
        EXPECT_EQ(differences(rows), "");
        // Repeated for each case because changing the test type must show and hide rows without
        // shifting anything in the fixed table.
        EXPECT_EQ(differences(fixed_rows), "");
    }
}

// The options are removed, but their controls are not: the Wi-Fi group, its button and the
// printing row stay, and just the images that report the state of the hardware disappear.
TEST_F(SettingsLayout, WithoutPrinterAndWifiModuleTheirImagesAreHidden)
{
    // The humidity sensor bit is kept because qrt9_device_rows, compared below, expects rhRow to
    // be visible.
    open(test_online, hw_rh_sensor);
    const std::vector<LayoutRow> rows = {
        {.path = "/wifiGroup", .visible = 1},
        {.path = "wifiIndicator", .visible = 0},
        {.path = "wifiButton", .visible = 1},
        {.path = "printerImage", .visible = 0},
        {.path = "printerReadyImage", .visible = 0},
    };
    EXPECT_EQ(differences(rows), "");
    // Also confirms that wifiGroup and printingRow are still visible with both options off.
    EXPECT_EQ(differences(qrt9_device_rows), "") << "rows do not move in the QRT9 variant";
}

// The counterpart of the test above: printer and Wi-Fi module present, sensor absent.
TEST_F(SettingsLayout, WithoutHumiditySensorTheRhRowIsHidden)
{
    open(test_online, hw_printer | hw_wifi);
    // The position is checked along with the visibility, so hiding the row must not move it. The
    // whole of qrt9_device_rows cannot be used here, since it expects this row to be visible.
    EXPECT_EQ(differences({{.path = "/rhRow", .x = 540, .y = 240, .visible = 0}}), "");
}

// The opposite of the fresh screen, where there is no date: the two header texts change places.
TEST_F(SettingsLayout, CalibrationDueShowsTheDueTextInBlack)
{
    open(test_online);
    // 30 days of 86400 seconds, or 2592000 seconds after the fixture's fixed time. It is written
    // after open() because open() would put no_date back.
    settings.calibration_due = fixed_now + 30 * 86400;
    // The date was changed while the screen was already open, so it is entered again to pick the
    // value up.
    app().goto_settings_screen();
    frames(2);
    // The colour is checked here because fixed_rows leaves it out for calibrationText. The check
    // compares the text id, not the number of days shown.
    const std::vector<LayoutRow> rows = {
        {.path = "calibrationText", .visible = 1, .color = "#000000", .text_id = TextId::calibration_due_days},
        {.path = "uncalibratedText", .visible = 0},
    };
    EXPECT_EQ(differences(rows), "");
}

// fixed_rows is not compared in this variant: it has dateTimeRow at (540, 298), whereas here the
// row is at (160, 200). The positions that matter are listed in the test itself.
TEST_F(SettingsLayout, Wrd6VariantLaysTheRowsOutInTwoColumns)
{
    // Runs with and without the Wi-Fi module. The zero is written 0u because the elements of the
    // list must have one type.
    for (uint32_t wifi : {hw_wifi, 0u}) {
        SCOPED_TRACE(wifi);
        // The mask is put together by hand because the hw_wrd6 bit has to be added and the Wi-Fi
        // bit varies.
        open(test_online, hw_wrd6 | hw_rh_sensor | hw_printer | wifi);
        // Two columns at x 160 and x 580, each with four rows 100 apart from y 100 to y 400. The
        // three captions hidden in the QRT9 layout are visible here, as their rows no longer stand
        // side by side along the bottom. Without the module the whole wifiGroup is hidden, while
        // the QRT9 layout hides just its indicator. The loop value is a bit mask, so it is turned
        // into 1 or 0 before being compared with a visibility.
        const std::vector<LayoutRow> rows = {
            {.path = "/resultLabelRow", .visible = 0},
            {.path = "/resultFormatRow", .visible = 0},
            {.path = "/testTypeRow", .visible = 0},
            {.path = "/bottleGroup", .visible = 0},
            {.path = "/continuousGroup", .visible = 0},
            {.path = "/sampleRow", .visible = 0},
            {.path = "/rhRow", .x = 160, .y = 100, .visible = 1},
            {.path = "/dateTimeRow", .x = 160, .y = 200, .w = 380, .h = 60, .visible = 1},
            {.path = "/diagnosticsRow", .x = 160, .y = 300, .visible = 1},
            {.path = "/limitsRow", .x = 160, .y = 400, .visible = 1},
            {.path = "/languageRow", .x = 580, .y = 100, .visible = 1},
            {.path = "/simulationRow", .x = 580, .y = 200, .visible = 1},
            {.path = "/printingRow", .x = 580, .y = 300, .visible = 1},
            {.path = "/eraseLogRow", .x = 580, .y = 400, .visible = 1},
            {.path = "limitsCaption", .x = 68, .y = 16, .visible = 1, .text_id = TextId::contamination_limits},
            {.path = "printingCaption", .x = 68, .y = 16, .visible = 1, .text_id = TextId::settings_printing},
            {.path = "eraseLogCaption", .x = 68, .y = 16, .visible = 1, .color = "#fa7d7d", .text_id = TextId::settings_erase_log},
            {.path = "/wifiGroup", .x = 660, .y = 540, .visible = wifi ? 1 : 0},
            {.path = "/headerBar", .visible = 1},
            {.path = "/sideMenu", .x = 944, .y = 0, .visible = 1},
        };
        EXPECT_EQ(differences(rows), "");
    }
}

// Follows the panel through a full round: opened by a tap, compared in position and order, then
// closed by its own button.
TEST_F(SettingsLayout, PrintOptionsPanelOpensFromThePrintingButton)
{
    open(test_online);
    // Goes through the touch input and not through a call to the panel, so the button must really
    // be reachable on the screen and not be covered by another widget that takes the tap.
    tap("printingButton");
    // The panel starts at (0, 0), so these relative positions are also screen positions. The white
    // frame's border is what the black inside leaves free: 2 pixels at the left and top (405 -
    // 403, 55 - 53) and 1 at the right and bottom (891 - 890, 578 - 577).
    const std::vector<LayoutRow> rows = {
        {.path = "/printPanel", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "printPanel/printDimmer", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "printPanel/printFrame", .x = 403, .y = 53, .w = 488, .h = 525, .color = "#ffffff"},
        {.path = "printPanel/printFrameInside", .x = 405, .y = 55, .w = 485, .h = 522, .color = "#000000"},
        {.path = "printPanel/printTitle", .x = 534, .y = 73, .color = "#ffffff", .text_id = TextId::settings_printer_options},
        {.path = "printPanel/printDetailedToggle", .x = 472, .y = 122, .w = 44, .h = 44, .bitmaps = {BitmapId::toggle_off, BitmapId::toggle_on}},
        {.path = "printPanel/printReferenceToggle", .x = 472, .y = 175, .w = 44, .h = 44, .bitmaps = {BitmapId::toggle_off, BitmapId::toggle_on}},
        {.path = "printPanel/printAutomaticallyToggle", .x = 472, .y = 228, .w = 44, .h = 44, .bitmaps = {BitmapId::toggle_off, BitmapId::toggle_on}},
        {.path = "printPanel/printNotesToggle", .x = 472, .y = 285, .w = 44, .h = 44, .bitmaps = {BitmapId::toggle_off, BitmapId::toggle_on}},
        {.path = "printPanel/printDetailedText", .x = 541, .y = 128, .color = "#ffffff", .text_id = TextId::settings_print_detailed_counts},
        {.path = "printPanel/printReferenceText", .x = 541, .y = 181, .color = "#ffffff", .text_id = TextId::settings_print_test_reference},
        {.path = "printPanel/printAutomaticallyText", .x = 541, .y = 234, .color = "#ffffff", .text_id = TextId::settings_print_automatically},
        {.path = "printPanel/printNotesText", .x = 543, .y = 291, .color = "#ffffff", .text_id = TextId::settings_add_space_for_notes},
        {.path = "printPanel/printCloseButton", .x = 803, .y = 480, .w = 60, .h = 60, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed, BitmapId::chooser_close, BitmapId::chooser_close}},
    };
    EXPECT_EQ(differences(rows), "");
    // printPanel has no entry in row_orders, so its order is compared here. It matters for what is
    // seen: the dimmer comes first and lies below everything else, and the black inside must
    // follow the white frame or it would be covered by it.
    EXPECT_EQ(children_of(dump_screen(), "printPanel"),
              "printDimmer,printFrame,printFrameInside,printTitle,printDetailedToggle,printDetailedText,"
              "printReferenceToggle,printReferenceText,printAutomaticallyToggle,printAutomaticallyText,"
              "printNotesToggle,printNotesText,printCloseButton");

    // The button is at (803, 480) and 60 by 60, so the tap lands at (833, 510).
    tap("printCloseButton");
    // Closing is expected to hide the panel; its widgets are not compared again.
    EXPECT_EQ(differences({{.path = "/printPanel", .visible = 0}}), "");
}

}  // namespace
