// The side menu on the help screen: each button leads to its screen (the
// previous one gone with its tick widgets), the buttons of the variant and
// the mode, the diagnostics button following the mode, the brightness
// limits, the variant switch and the battery gauge's refresh.
#include <functional>
#include <string>
#include <typeinfo>

#include "AppFixture.h"
#include "WidgetLookup.h"
#include "kit/widgets/Slider.h"
#include "kit/widgets/TextArea.h"
#include "widgets/side_menu.h"

namespace {

// Display coordinates of the menu's buttons (the menu stands at 944,0).
constexpr int16_t button_x = 944 + 10 + 30;
// The six rows from limits_y to home_y lie 60 apart, so a tap 30 into one row stays 60 away from
// the tap of its neighbour. A button moved in the layout needs its number moved here too.
constexpr int16_t home_y = 540 + 30;
constexpr int16_t settings_y = 480 + 30;
constexpr int16_t variant_y = 420 + 30;
constexpr int16_t help_y = 360 + 30;
constexpr int16_t diagnostics_y = 300 + 30;
constexpr int16_t limits_y = 240 + 30;
constexpr int16_t standby_y = 35 + 30;

class SideMenuTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        frames(2);  // the splash screen, and the device's starting values seen
    }
    void TearDown() override
    {
        save_display_on_failure(hal_);
        AppFixture::TearDown();
    }
    // Changes just these two bits and leaves the other options as they are. A menu already on the
    // display picks up the diagnostics bit on a later tick; for the buttons of another variant the
    // tests call enter_help afterwards.
    void set_mode(bool wrd6, bool diagnostics)
    {
        settings.hw_options = wrd6 ? (settings.hw_options | hw_wrd6) : (settings.hw_options & ~hw_wrd6);
        settings.display_flags = diagnostics ? (settings.display_flags | display_diagnostics)
                                             : (settings.display_flags & ~display_diagnostics);
    }
    // The help screen, which carries the menu, built afresh.
    void enter_help()
    {
        app().goto_help_screen();
        frames(1);
        ASSERT_NE(menu(), nullptr);
    }
    // Looked up on each call because enter_help replaces the screen and the menu with it. Null
    // when the shown screen has no menu of this name and type.
    const side_menu* menu() const { return dynamic_cast<const side_menu*>(find("sideMenu")); }
    // False for a hidden widget and also for a name that is not on the screen at all, so a false
    // result alone does not tell the two apart.
    bool shown(const char* name) const
    {
        const kit::Drawable* d = find(name);
        return d != nullptr && d->isShown();
    }
};

struct NavigationCase {
    const char* button;
    int16_t y;
    bool wrd6;
    bool diagnostics;
    const std::type_info& presenter;
    std::function<void(FrontendApplication&)> direct;  // the same screen, requested directly
};

TEST_F(SideMenuTest, EachButtonLeadsToItsScreenAndTheMenuLeavesWithItsScreen)
{
    using App = FrontendApplication;
    // std::function accepts a pointer to a member function and calls it on its first argument, so
    // direct(app()) runs app().goto_main_screen() for the first row.
    const NavigationCase cases[] = {
        {"home", home_y, false, false, typeid(MainPresenter), &App::goto_main_screen},
        {"home in WRD6", home_y, true, false, typeid(WRD6Presenter), &App::goto_wrd6_screen},
        {"settings", settings_y, false, false, typeid(SettingsPresenter), &App::goto_settings_screen},
        {"limits", limits_y, false, false, typeid(limitsPresenter), &App::goto_limits_screen},
        {"diagnostics", diagnostics_y, false, true, typeid(diagnosticsPresenter), &App::goto_diagnostics_screen},
        {"variant switch", variant_y, false, true, typeid(SplashPresenter), &App::goto_splash_screen},
        {"help again", help_y, false, false, typeid(help_main_1Presenter), &App::goto_help_screen},
        // Hidden buttons do nothing: the help screen stays.
        {"diagnostics off", diagnostics_y, false, false, typeid(help_main_1Presenter), &App::goto_help_screen},
        {"settings in WRD6", settings_y, true, false, typeid(help_main_1Presenter), &App::goto_help_screen},
        {"limits in WRD6", limits_y, true, true, typeid(help_main_1Presenter), &App::goto_help_screen},
        {"standby (hidden)", standby_y, false, false, typeid(help_main_1Presenter), &App::goto_help_screen},
    };
    for (const NavigationCase& c : cases) {
        set_mode(c.wrd6, c.diagnostics);
        enter_help();
        // The menu and its USB indicator tick.
        EXPECT_EQ(app().timerWidgetCount(), 2) << c.button;
        hal_.tap(button_x, c.y);
        kit::Presenter* presenter = app().getCurrentPresenter();
        ASSERT_NE(presenter, nullptr) << c.button;
        EXPECT_EQ(typeid(*presenter), c.presenter) << c.button;
        if (c.presenter != typeid(help_main_1Presenter)) {
            EXPECT_EQ(find("scrollArea"), nullptr) << c.button << ": the help screen is gone";
        }
        // Only the new screen's own widgets tick: as many as when it is entered directly.
        const int ticking = app().timerWidgetCount();
        // The count above is stored first, as the direct entry replaces the screen. The tap on the
        // variant switch has turned hw_wrd6 on, so the row's variant has to be put back before the
        // comparison.
        set_mode(c.wrd6, false);
        c.direct(app());
        frames(1);
        EXPECT_EQ(ticking, app().timerWidgetCount()) << c.button;
    }
}

TEST_F(SideMenuTest, VariantSwitchTogglesTheVariantAndLeavesDiagnosticsModeThroughTheSplash)
{
    for (bool wrd6 : {false, true}) {
        // Set in both rounds, since the tap of the round before has cleared the diagnostics bit
        // and without it the switch is not shown.
        set_mode(wrd6, true);
        enter_help();
        ASSERT_TRUE(shown("variantSwitch"));
        hal_.tap(button_x, variant_y);
        EXPECT_EQ((settings.hw_options & hw_wrd6) != 0, !wrd6);
        EXPECT_EQ(settings.display_flags & display_diagnostics, 0u);
        ASSERT_NE(dynamic_cast<SplashPresenter*>(app().getCurrentPresenter()), nullptr);
        EXPECT_EQ(shown("variantTitleWrd6"), !wrd6);
        // The splash screen then leads into the other variant's results screen.
        hal_.tap(772 + 115, 484 + 30);
        kit::Presenter* presenter = app().getCurrentPresenter();
        EXPECT_EQ(dynamic_cast<WRD6Presenter*>(presenter) != nullptr, !wrd6);
        EXPECT_EQ(dynamic_cast<MainPresenter*>(presenter) != nullptr, wrd6);
    }
}

TEST_F(SideMenuTest, ButtonsOfEachVariantAndMode)
{
    // The rows follow simple rules: settings, limits, help and battery are there without WRD6; the
    // variant switch needs diagnostics mode in either variant; the diagnostics button needs
    // diagnostics mode and no WRD6.
    struct Case {
        bool wrd6, diagnostics;
        bool settings, limits, help, diagnostics_button, variant_switch, battery;
    } const cases[] = {
        {false, false, true, true, true, false, false, true},
        {false, true, true, true, true, true, true, true},
        {true, false, false, false, false, false, false, false},
        {true, true, false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        set_mode(c.wrd6, c.diagnostics);
        enter_help();
        const std::string mode = std::string(c.wrd6 ? "WRD6" : "QRT9") + (c.diagnostics ? " diagnostics" : "");
        // Always there: home, brightness, USB indicator; never: the standby group.
        EXPECT_TRUE(shown("homeButton")) << mode;
        EXPECT_TRUE(shown("brightnessSlider")) << mode;
        EXPECT_TRUE(shown("usbIndicator")) << mode;
        EXPECT_FALSE(shown("standbyButton")) << mode;
        EXPECT_EQ(shown("settingsButton"), c.settings) << mode;
        EXPECT_EQ(shown("limitsButton"), c.limits) << mode;
        EXPECT_EQ(shown("helpButton"), c.help) << mode;
        EXPECT_EQ(shown("diagnosticsButton"), c.diagnostics_button) << mode;
        EXPECT_EQ(shown("variantSwitch"), c.variant_switch) << mode;
        EXPECT_EQ(shown("batteryGauge"), c.battery) << mode;
        // A few ticks later nothing has changed its mind.
        frames(20);
        // Twenty frames span two of the ten-tick periods within which the menu follows the mode,
        // so a button wrongly changed by such a refresh would show here.
        EXPECT_EQ(shown("diagnosticsButton"), c.diagnostics_button) << mode;
        EXPECT_EQ(shown("variantSwitch"), c.variant_switch) << mode;
    }
}

TEST_F(SideMenuTest, DiagnosticsButtonFollowsTheModeWithinTenTicks)
{
    set_mode(false, true);
    enter_help();
    ASSERT_TRUE(shown("diagnosticsButton"));
    // The menu was built with diagnostics on, so starting with false makes each of the three
    // rounds a real change. The help screen is not built again; ten frames cover a whole refresh
    // period wherever its tick counter stands.
    for (bool diagnostics : {false, true, false}) {
        set_mode(false, diagnostics);
        frames(10);
        EXPECT_EQ(shown("diagnosticsButton"), diagnostics);
        EXPECT_EQ(shown("variantSwitch"), diagnostics);
    }
}

TEST_F(SideMenuTest, BrightnessNeverBelowThirty)
{
    struct Case {
        int32_t stored;
        int shown;
    } const cases[] = {{10, 30}, {-5, 30}, {30, 30}, {64, 64}, {100, 100}, {250, 100}};
    for (const auto& c : cases) {
        // Stored before the screen is built, because building the menu reads and corrects the
        // value: 10 becomes 30 and 250 becomes 100, in the slider and in the setting.
        settings.brightness_percent = c.stored;
        enter_help();
        const auto* slider = dynamic_cast<const kit::Slider*>(find("brightnessSlider"));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->getValue(), c.shown) << c.stored;
        EXPECT_EQ(settings.brightness_percent, c.shown) << c.stored << ": the corrected value is stored";
    }
    // Dragging the slider to its bottom and beyond stores 30, to its top 100.
    const kit::Rect group = find("brightnessGroup")->getAbsoluteRect();
    // The last case left 100 behind, so the 30 after this drag comes from the drag itself, and the
    // 100 after the next one likewise. The sums are int, hence the casts back to int16_t.
    hal_.drag(int16_t(group.x + 30), int16_t(group.y + 30), int16_t(group.x + 30), int16_t(group.y + 200));
    EXPECT_EQ(settings.brightness_percent, 30);
    hal_.drag(int16_t(group.x + 30), int16_t(group.y + 30), int16_t(group.x + 30), int16_t(group.y - 90));
    EXPECT_EQ(settings.brightness_percent, 100);
}

TEST_F(SideMenuTest, BatteryGaugeRefreshesEveryTenthTick)
{
    // 3200 mAh at 1 A last 11520 s, or 3 h 12 min, which the gauge shows as 3h10. The values must
    // stand before enter_help, as the gauge reads them while the menu is built.
    state.battery_percent = 30;
    state.battery_charging = 0;
    state.battery_charge_mah = 3200.0f;
    state.discharge_current_a = 1.0f;
    enter_help();
    const BatteryGauge& gauge = menu()->batteryGauge();
    // Updated when built; the next update is due on the screen's tenth tick.
    EXPECT_EQ(std::u16string(gauge.text()), u"3h10");
    state.battery_charging = 1;
    frames(9);
    EXPECT_EQ(std::u16string(gauge.text()), u"3h10");
    frames(1);
    EXPECT_EQ(std::u16string(gauge.text()), u"~30%");
    // No load current: no estimate and no fault.
    state.battery_charging = 0;
    // Charging has to be off as well: with it on, the gauge would show the charge and the lack of
    // an estimate would not be seen.
    state.discharge_current_a = 0.0f;
    frames(10);
    EXPECT_EQ(std::u16string(gauge.text()), u"");
}

TEST_F(SideMenuTest, GaugeOffTheMenuInWrd6IsUpdatedWithoutTouchingTheDisplay)
{
    for (bool wrd6 : {false, true}) {
        set_mode(wrd6, false);
        enter_help();
        frames(9);  // the next tick refreshes the gauge
        // Flips between 80 and 20 so that the new charge differs from the one the gauge shows,
        // whatever the round before left.
        state.battery_percent = state.battery_percent == 80 ? 20 : 80;
        // A bare tick instead of frames(1): drawing a frame would empty the invalidated region
        // before it can be checked. On QRT9 the changed gauge leaves an area to redraw; in WRD6
        // the gauge takes the value and the region stays empty.
        app().handleTickEvent();
        EXPECT_EQ(menu()->batteryGauge().shown().percent, state.battery_percent);
        EXPECT_EQ(app().getInvalidatedRegion().isEmpty(), wrd6) << (wrd6 ? "WRD6" : "QRT9");
        frames(1);
    }
}

TEST_F(SideMenuTest, WorksWithoutItsInitialiserAndReadsTheUsbStateAtOnce)
{
    state.usb_state = 2;
    enter_help();  // the help screen never calls the menu's initialiser
    EXPECT_TRUE(shown("plugIcon"));
    EXPECT_TRUE(shown("linkIcon"));
    state.usb_state = 0;
    // One frame is enough here, since the USB indicator follows the state on the next tick and
    // does not wait for a tenth one like the battery gauge.
    frames(1);
    EXPECT_FALSE(shown("plugIcon"));
}

}  // namespace

namespace {

TEST_F(SideMenuTest, GaugeTextsFitTheGauge)
{
    struct Case {
        int32_t percent;
        bool charging;
        float charge_mah;
        const char* look;  // screenshot name
    } const cases[] = {
        {100, true, 3200.0f, "side-menu-charging-100"},
        {5, false, 3200.0f * 4.9f, "side-menu-4h50"},
        {60, false, 3200.0f * 80.0f, "side-menu-80h"},
        {15, false, 900.0f, "side-menu-50m"},
    };
    state.usb_state = 4;
    // At 1 A the seconds left are 3.6 times the charge: 900 mAh give 3240 s, or 54 min, which is
    // shown as 50m.
    state.discharge_current_a = 1.0f;
    for (const auto& c : cases) {
        state.battery_percent = c.percent;
        state.battery_charging = c.charging ? 1 : 0;
        state.battery_charge_mah = c.charge_mah;
        enter_help();
        const auto* text = dynamic_cast<const kit::TextArea*>(find_named(*find("batteryGauge"), "valueText"));
        ASSERT_NE(text, nullptr);
        // An empty text would pass the width check below without proving anything.
        EXPECT_GT(text->getTextWidth(), 0) << c.look;
        EXPECT_LE(text->getTextWidth(), text->getWidth()) << c.look;
        save_display(hal_, c.look);
    }
}

}  // namespace
