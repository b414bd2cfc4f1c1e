// The splash, standby and help screens' widget trees against their layout
// tables; the splash screen in both variants and without a calibration date.
#include <string>

#include "LayoutFixture.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::DumpedWidget;
using layout_check::LayoutRow;

namespace {

// A bit mask (value 4) for settings.hw_options. It is OR-ed in, so the other option bits keep
// their values.
constexpr uint32_t variant_wrd6 = 1u << 2;
// The lowest int32_t, -2147483648. The splash test stores it in calibration_due to stand for "no
// date", so it must not be used as a real due date.
constexpr int32_t no_date = int32_t(0x80000000u);

// Names of the children of the widget named `parent` (the root when
// empty), in drawing order.
std::vector<std::string> children_of(const std::vector<DumpedWidget>& dump, const std::string& parent)
{
    // Entry 0 of the dump is taken as the root. For a named parent the index starts at -1, meaning
    // not found.
    int index = parent.empty() ? 0 : -1;
    // An empty name skips the loop, so index stays 0. The loop does not stop at a match: if a name
    // occurs twice in the dump, the last one wins.
    for (size_t i = 0; i < dump.size() && !parent.empty(); ++i) {
        if (dump[i].name == parent) index = int(i);
    }
    std::vector<std::string> out;
    for (const DumpedWidget& w : dump) {
        // Parents are matched by their position in the dump, not by name, so the dump must be
        // passed whole and in its original order.
        if (index >= 0 && w.parent == index) out.push_back(w.name);
    }
    return out;
}

class SplashLayout : public LayoutFixture {
protected:
    // Settings that a test wants the screen to start with have to be changed before this call; two
    // frames then run before anything is compared.
    void enter()
    {
        app().goto_splash_screen();
        frames(2);
    }
};

// The rows every splash screen shares; the variant titles and the
// calibration texts are checked per state.
const std::vector<LayoutRow> splash_rows = {
    {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
    {.path = "/backgroundTile", .x = 0, .y = 0, .w = 1024, .h = 600, .bitmaps = {BitmapId::background_tile}},
    {.path = "/band", .x = 0, .y = 191, .w = 1024, .h = 87, .color = "#ffffff"},
    {.path = "/continueButton", .x = 772, .y = 484, .w = 230, .h = 60, .bitmaps = {BitmapId::button_wide, BitmapId::button_wide_pressed, BitmapId::chevron_right, BitmapId::chevron_right}},
    {.path = "/logo", .x = 51, .y = 215, .w = 147, .h = 43, .bitmaps = {BitmapId::logo}},
    {.path = "/variantTitleWrd6", .x = 45, .y = 36, .color = "#f9b000", .text_id = TextId::product_wrd6},
    {.path = "/variantTitleQrt9", .x = 45, .y = 36, .color = "#f9b000", .text_id = TextId::product_qrt9},
    {.path = "/addressLine", .x = 45, .y = 122, .color = "#f9b000", .text_id = TextId::calibration_web_address},
    {.path = "/dueText", .x = 198, .y = 217, .w = 814, .h = 34, .text_id = TextId::calibration_due_days},
    {.path = "/uncalibratedText", .x = 415, .y = 217, .color = "#ff0000", .text_id = TextId::uncalibrated},
    {.path = "/outOfCalibrationText", .x = 406, .y = 220, .color = "#ff0000", .text_id = TextId::out_of_calibration},
    {.path = "/dueSoonNotice", .x = 45, .y = 318, .color = "#ff0000", .text_id = TextId::calibration_due_soon_notice},
    {.path = "/expiredNotice", .x = 45, .y = 318, .color = "#ff0000", .text_id = TextId::calibration_expired_notice},
    {.path = "/batteryReminder", .x = 0, .y = 559, .w = 1002, .h = 41, .color = "#ffffff", .text_id = TextId::splash_battery_reminder},
};

// Which of the variant titles and calibration texts show.
struct SplashState {
    // Used as 0 or 1 for the visible field of a row. The tests fill these by position, so adding
    // or moving a member shifts the meaning of each {0, 1, 1, ...} list below.
    int wrd6_title, qrt9_title, due, uncalibrated, out_of_calibration, due_soon, expired;
};

// Turns one state into rows that name only a path and its visibility. Position, colour and text
// stay in splash_rows, which sets no visibility and so serves both variants.
std::vector<LayoutRow> splash_visibility(const SplashState& s)
{
    return {
        {.path = "/variantTitleWrd6", .visible = s.wrd6_title},
        {.path = "/variantTitleQrt9", .visible = s.qrt9_title},
        {.path = "/dueText", .visible = s.due},
        {.path = "/uncalibratedText", .visible = s.uncalibrated},
        {.path = "/outOfCalibrationText", .visible = s.out_of_calibration},
        {.path = "/dueSoonNotice", .visible = s.due_soon},
        {.path = "/expiredNotice", .visible = s.expired},
    };
}

TEST_F(SplashLayout, FreshScreenHasTheTableLayout)
{
    enter();
    // Both variant titles have the same place, 45,36, and so do the two notices at 45,318. This
    // table therefore holds whichever of them is showing.
    EXPECT_EQ(differences(splash_rows), "");
    // A due date with the countdown far from its end: the date text in green
    // (0, 192, 0), no warning and no notice.
    EXPECT_EQ(differences(splash_visibility({0, 1, 1, 0, 0, 0, 0})), "");
    // The colour of dueText is left out of splash_rows and is checked here, for this state alone.
    EXPECT_EQ(differences({{.path = "/dueText", .color = "#00c000"}}), "");
    // Widgets hidden in this state, such as uncalibratedText, still belong in the list: the tree
    // is the same and only visibility changes.
    EXPECT_EQ(children_of(dump_screen(), ""),
              (std::vector<std::string>{"background", "backgroundTile", "band", "continueButton", "logo",
                                        "variantTitleWrd6", "variantTitleQrt9", "addressLine", "dueText",
                                        "uncalibratedText", "outOfCalibrationText", "dueSoonNotice", "expiredNotice",
                                        "batteryReminder"}));
}

TEST_F(SplashLayout, Wrd6VariantShowsItsTitle)
{
    // Set before enter(), so that the screen is entered with the variant already chosen.
    settings.hw_options |= variant_wrd6;
    enter();
    EXPECT_EQ(differences(splash_rows), "");
    // Against the fresh screen only the first two values swap: the WRD6 title for the QRT9 one.
    // The due date text stays.
    EXPECT_EQ(differences(splash_visibility({1, 0, 1, 0, 0, 0, 0})), "");
}

TEST_F(SplashLayout, NoCalibrationDateShowsOnlyUncalibrated)
{
    enter();
    // The date is removed while the splash screen is already up; the second enter() goes to the
    // same screen again, and the check reads the tree after that.
    settings.calibration_due = no_date;
    enter();
    // The due text gives way to the uncalibrated text, 1 to 0 and 0 to 1. Neither notice at the
    // bottom appears.
    EXPECT_EQ(differences(splash_visibility({0, 1, 0, 1, 0, 0, 0})), "");
}

// Adds nothing to the fixture but gives the suite its own name, so its test can share the name
// FreshScreenHasTheTableLayout with the other screens.
class StandbyLayout : public LayoutFixture {};

TEST_F(StandbyLayout, FreshScreenHasTheTableLayout)
{
    app().goto_standby_screen();
    frames(2);
    // Gauge parts are placed relative to chargeGauge. The terminal ends at 406 + 23 = 429, the
    // gauge's full width, and the fill is measured against the 400-pixel body: 30 % of 400 is 120.
    const std::vector<LayoutRow> rows = {
        {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/background2", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/wakeButton", .x = 954, .y = 37, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::power, BitmapId::power}},
        {.path = "/chargeGauge", .x = 258, .y = 221, .w = 429, .h = 133},
        {.path = "chargeGauge/body", .x = 0, .y = 0, .w = 400, .h = 133, .color = "#808080"},
        {.path = "chargeGauge/terminal", .x = 406, .y = 31, .w = 23, .h = 71, .color = "#808080"},
        // 30 % at start: 120 pixels in (200, 120, 0).
        {.path = "chargeGauge/fill", .x = 0, .y = 0, .w = 120, .h = 133, .color = "#c87800", .alpha = 255},
    };
    EXPECT_EQ(differences(rows), "");
    // One dump serves both lists, so they describe the same moment.
    const std::vector<DumpedWidget> d = dump_screen();
    EXPECT_EQ(children_of(d, ""), (std::vector<std::string>{"background", "background2", "wakeButton", "chargeGauge"}));
    // The fill comes last because it is drawn over the body; placed before it, the opaque body
    // would cover it.
    EXPECT_EQ(children_of(d, "chargeGauge"), (std::vector<std::string>{"body", "terminal", "fill"}));
}

class HelpLayout : public LayoutFixture {};

TEST_F(HelpLayout, FreshScreenHasTheTableLayout)
{
    app().goto_help_screen();
    frames(2);
    // Paths with a leading slash are children of the root, with screen positions; those under
    // scrollArea count from its corner. The header's width of 944 ends where the side menu begins,
    // and wasteHoseSteps fills the area to its right edge, 21 + 921 = 942.
    const std::vector<LayoutRow> rows = {
        {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/background2", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/header", .x = 0, .y = 0, .w = 944, .h = 45, .color = "#f9b003"},
        {.path = "/title", .x = 0, .y = 0, .color = "#ffffff", .text_id = TextId::help_title},
        {.path = "/sideMenu", .x = 944, .y = 0},
        {.path = "/scrollArea", .x = 0, .y = 65, .w = 942, .h = 540},
        {.path = "/sectionTitle", .x = 0, .y = 48, .color = "#ffffff", .text_id = TextId::help_procedure_title},
        // Steps in white, warnings in pink.
        {.path = "scrollArea/tappingPointStep", .x = 21, .y = 7, .color = "#ffffff", .text_id = TextId::help_tapping_point_steps},
        {.path = "scrollArea/isolateWarning", .x = 21, .y = 29, .color = "#d68888", .text_id = TextId::help_isolate_warning},
        {.path = "scrollArea/wasteCapStep", .x = 21, .y = 50, .color = "#ffffff", .text_id = TextId::help_waste_cap_steps},
        {.path = "scrollArea/strapWarning", .x = 21, .y = 92, .color = "#d68888", .text_id = TextId::help_strap_warning},
        {.path = "scrollArea/wasteHoseSteps", .x = 21, .y = 131, .w = 921, .h = 169, .color = "#ffffff", .text_id = TextId::help_waste_hose_steps},
        {.path = "scrollArea/pressurisedWarning", .x = 21, .y = 311, .color = "#d68888", .text_id = TextId::help_pressurised_warning},
        {.path = "scrollArea/pressureHoseSteps", .x = 23, .y = 369, .color = "#ffffff", .text_id = TextId::help_pressure_hose_steps},
        // The markers scroll with their warnings: inside the scrolling area at
        // the screen positions 0,95 / 0,158 / 0,378 less its top of 65.
        {.path = "scrollArea/marker1", .x = 0, .y = 95 - 65, .w = 16, .h = 14, .bitmaps = {BitmapId::help_marker}},
        {.path = "scrollArea/marker2", .x = 0, .y = 158 - 65, .w = 16, .h = 14, .bitmaps = {BitmapId::help_marker}},
        {.path = "scrollArea/marker3", .x = 0, .y = 378 - 65, .w = 16, .h = 14, .bitmaps = {BitmapId::help_marker}},
    };
    EXPECT_EQ(differences(rows), "");
    // Only the root's own children are compared here. The side menu counts as one entry, and its
    // contents have their own tests in layout_side_menu.cpp.
    EXPECT_EQ(children_of(dump_screen(), ""),
              (std::vector<std::string>{"background", "background2", "header", "title", "sideMenu", "scrollArea",
                                        "sectionTitle"}));
}

}  // namespace
