// The side menu's widget tree against its layout table, on the main screen,
// with what diagnostics mode and the WRD6 variant change, and the battery
// gauge and USB indicator it carries.
#include <algorithm>
#include <string>

#include "LayoutFixture.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::DumpedWidget;
using layout_check::LayoutRow;

namespace {

constexpr uint32_t variant_wrd6 = 1u << 2;      // hw_options
constexpr uint32_t diagnostics_mode = 1u << 2;  // display_flags

// Names of the children of the widget named `parent`, in drawing order.
std::vector<std::string> children_of(const std::vector<DumpedWidget>& dump, const std::string& parent)
{
    int index = -1;
    for (size_t i = 0; i < dump.size(); ++i) {
        if (dump[i].name == parent) index = int(i);
    }
    std::vector<std::string> out;
    for (const DumpedWidget& w : dump) {
        if (index >= 0 && w.parent == index) out.push_back(w.name);
    }
    return out;
}

class SideMenuLayout : public LayoutFixture {
protected:
    void enter_main()
    {
        app().goto_main_screen();
        frames(2);
    }
};

TEST_F(SideMenuLayout, OnTheMainScreenItHasTheTableLayout)
{
    enter_main();
    const std::vector<LayoutRow> rows = {
        {.path = "/sideMenu", .x = 944, .y = 0, .w = 80, .h = 600},
        {.path = "sideMenu/background", .x = 0, .y = 0, .w = 128, .h = 600, .visible = 0, .color = "#404040"},
        {.path = "sideMenu/homeButton", .x = 10, .y = 540, .w = 60, .h = 60, .visible = 1, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::home, BitmapId::home}},
        {.path = "sideMenu/settingsButton", .x = 10, .y = 480, .w = 60, .h = 60, .visible = 1, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::settings, BitmapId::settings}},
        // Only in diagnostics mode.
        {.path = "sideMenu/diagnosticsButton", .x = 10, .y = 300, .w = 60, .h = 60, .visible = 0, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::diagnostics, BitmapId::diagnostics}},
        {.path = "sideMenu/limitsButton", .x = 10, .y = 240, .w = 60, .h = 60, .visible = 1, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::limits, BitmapId::limits}},
        {.path = "sideMenu/helpButton", .x = 10, .y = 360, .w = 60, .h = 60, .visible = 1, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::help, BitmapId::help}},
        {.path = "sideMenu/brightnessGroup", .x = 10, .y = 95, .w = 60, .h = 61, .visible = 1},
        {.path = "brightnessGroup/brightnessSlider", .x = 0, .y = 0, .bitmaps = {BitmapId::cell_button, BitmapId::cell_button_lit, BitmapId::invisible}},
        {.path = "brightnessGroup/brightnessIcon", .x = 13, .y = 13, .w = 34, .h = 34, .bitmaps = {BitmapId::brightness_sun}},
        {.path = "sideMenu/standbyGroup", .x = 10, .y = 35, .w = 60, .h = 60, .visible = 0},
        {.path = "standbyGroup/standbyIcon", .x = 10, .y = 10, .w = 40, .h = 40, .bitmaps = {BitmapId::standby_moon}},
        {.path = "standbyGroup/standbyButton", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::power, BitmapId::power}},
        // Only in diagnostics mode.
        {.path = "sideMenu/variantSwitch", .x = 10, .y = 420, .w = 60, .h = 60, .visible = 0, .text_id = TextId::variant_switch, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed}},
        {.path = "sideMenu/usbIndicator", .x = 0, .y = 156, .w = 80, .h = 80, .visible = 1},
        {.path = "usbIndicator/plugIcon", .x = 14, .y = 28, .w = 52, .h = 20, .bitmaps = {BitmapId::usb_plug}},
        {.path = "usbIndicator/linkIcon", .x = 29, .y = 7, .w = 22, .h = 19, .bitmaps = {BitmapId::usb_link}},
        {.path = "usbIndicator/stateIcon3", .x = 10, .y = 8, .w = 60, .h = 60, .bitmaps = {BitmapId::frame_toggle_on}},
        {.path = "usbIndicator/stateIcon4", .x = 10, .y = 8, .w = 60, .h = 60, .bitmaps = {BitmapId::frame_toggle_off}},
        {.path = "sideMenu/batteryGauge", .x = 10, .y = 0, .visible = 1},
        // 30 % at start: the fill in (200, 120, 0) at alpha 200.
        {.path = "batteryGauge/fill", .color = "#c87800", .alpha = 200},
        {.path = "batteryGauge/frontImage", .w = 60, .h = 30, .bitmaps = {BitmapId::battery_frame}},
        // The text of the gauge uses the small font so that "4h50" fits the
        // 60-pixel strip.
        {.path = "batteryGauge/valueText", .color = "#ffffff", .text_id = TextId::small_value},
    };
    EXPECT_EQ(differences(rows), "");
    const std::vector<DumpedWidget> d = dump_screen();
    EXPECT_EQ(children_of(d, "sideMenu"),
              (std::vector<std::string>{"background", "homeButton", "settingsButton", "diagnosticsButton",
                                        "limitsButton", "helpButton", "brightnessGroup", "standbyGroup",
                                        "variantSwitch", "usbIndicator", "batteryGauge"}));
    EXPECT_EQ(children_of(d, "batteryGauge"),
              (std::vector<std::string>{"backImage", "fill", "frontImage", "valueText"}));
    EXPECT_EQ(children_of(d, "usbIndicator"),
              (std::vector<std::string>{"plugIcon", "linkIcon", "stateIcon3", "stateIcon4"}));
}

// What the variant and diagnostics mode show of the menu. In the WRD6 variant
// the menu (on the diagnostics screen) keeps only the home button, the
// brightness slider, the USB indicator and, in diagnostics mode, the variant
// switch; the battery gauge is not added.
struct MenuCase {
    const char* what;
    bool wrd6, diagnostics;
    int settings_limits_help, diagnostics_button, variant_switch;
};

constexpr MenuCase menu_cases[] = {
    {"qrt9", false, false, 1, 0, 0},
    {"qrt9 in diagnostics mode", false, true, 1, 1, 1},
    {"wrd6", true, false, 0, 0, 0},
    {"wrd6 in diagnostics mode", true, true, 0, 0, 1},
};

TEST_F(SideMenuLayout, VariantAndDiagnosticsModeChooseTheButtons)
{
    for (const MenuCase& c : menu_cases) {
        settings.hw_options = c.wrd6 ? (settings.hw_options | variant_wrd6) : (settings.hw_options & ~variant_wrd6);
        settings.display_flags =
            c.diagnostics ? (settings.display_flags | diagnostics_mode) : (settings.display_flags & ~diagnostics_mode);
        // The WRD6 results screen has no side menu; the diagnostics screen has
        // one in both variants.
        app().goto_diagnostics_screen();
        frames(2);
        const std::vector<LayoutRow> rows = {
            {.path = "sideMenu/homeButton", .visible = 1},
            {.path = "sideMenu/settingsButton", .visible = c.settings_limits_help},
            {.path = "sideMenu/limitsButton", .visible = c.settings_limits_help},
            {.path = "sideMenu/helpButton", .visible = c.settings_limits_help},
            {.path = "sideMenu/diagnosticsButton", .visible = c.diagnostics_button},
            {.path = "sideMenu/variantSwitch", .visible = c.variant_switch},
            {.path = "sideMenu/standbyGroup", .visible = 0},
            {.path = "sideMenu/brightnessGroup", .visible = 1},
            {.path = "sideMenu/usbIndicator", .visible = 1},
        };
        EXPECT_EQ(differences(rows), "") << c.what;
        const std::vector<std::string> children = children_of(dump_screen(), "sideMenu");
        EXPECT_EQ(std::count(children.begin(), children.end(), "batteryGauge"), c.wrd6 ? 0 : 1) << c.what;
    }
}

// Leaving diagnostics mode hides the diagnostics button within ten ticks.
TEST_F(SideMenuLayout, DiagnosticsButtonFollowsTheMode)
{
    settings.display_flags |= diagnostics_mode;
    enter_main();
    EXPECT_EQ(differences({{.path = "sideMenu/diagnosticsButton", .visible = 1}}), "");
    settings.display_flags &= ~diagnostics_mode;
    frames(10);
    EXPECT_EQ(differences({{.path = "sideMenu/diagnosticsButton", .visible = 0}}), "");
}

// The USB pictogram's parts for each state.
struct UsbCase {
    uint8_t state;
    int plug, link, icon3, icon4;
};

constexpr UsbCase usb_cases[] = {
    {0, 0, 0, 0, 0},
    {1, 1, 0, 0, 0},
    {2, 1, 1, 0, 0},
    {3, 1, 1, 1, 0},
    {4, 1, 1, 0, 1},
};

TEST_F(SideMenuLayout, UsbIndicatorShowsThePartsOfItsState)
{
    enter_main();
    for (const UsbCase& c : usb_cases) {
        state.usb_state = c.state;
        frames(1);
        const std::vector<LayoutRow> rows = {
            {.path = "usbIndicator/plugIcon", .visible = c.plug},
            {.path = "usbIndicator/linkIcon", .visible = c.link},
            {.path = "usbIndicator/stateIcon3", .visible = c.icon3},
            {.path = "usbIndicator/stateIcon4", .visible = c.icon4},
        };
        EXPECT_EQ(differences(rows), "") << "usb_state " << int(c.state);
    }
}

}  // namespace
