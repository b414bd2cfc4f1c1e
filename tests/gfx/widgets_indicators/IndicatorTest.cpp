// The battery gauges, the USB indicator and the Wi-Fi indicator: fill length
// and colour with clamping, redraws only on a change, the first state always
// shown, the WRD6 gauge's own tick, and the pictures of each link state.
#include <string>

#include "AppFixture.h"
#include "WidgetLookup.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/TextArea.h"
#include "ui/battery_estimate.h"
#include "widgets/BatteryGauge.h"
#include "widgets/MediumBatteryGauge.h"
#include "widgets/usb_indicator.h"
#include "widgets/wifi_indicator.h"

namespace {

class IndicatorTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        frames(2);  // the splash screen, and the device's starting values seen
    }
    void TearDown() override
    {
        save_display_on_failure(hal_);
        wifi_module_status.link_state = kWifiDisconnected;
        AppFixture::TearDown();
    }
    // Puts `d` on the shown screen and draws a frame, so that only what
    // happens afterwards is left to redraw.
    void show(kit::Drawable& d)
    {
        app().getCurrentScreen()->add(d);
        frames(1);
    }
    bool nothing_to_redraw() const { return heap_->app.getInvalidatedRegion().isEmpty(); }
};

TEST_F(IndicatorTest, GaugeFillFollowsTheClampedChargeAndTheTextTheValueGiven)
{
    struct Case {
        int32_t percent;
        bool charging;
        int16_t width;
        kit::Color color;
        const char16_t* text;
    } const cases[] = {
        {0, true, 0, kit::Color::rgb(200, 0, 0), u"~0%"},
        {25, true, 12, kit::Color::rgb(200, 100, 0), u"~25%"},
        {50, true, 24, kit::Color::rgb(200, 200, 0), u"~50%"},
        {100, true, 48, kit::Color::rgb(0, 200, 0), u"~100%"},
        {130, true, 48, kit::Color::rgb(0, 200, 0), u"~130%"},  // a full bar, the text as given
        {-20, true, 0, kit::Color::rgb(200, 0, 0), u"~-20%"},
        {75, false, 36, kit::Color::rgb(100, 200, 0), u"3h10"},  // 11520 s left
    };
    for (const Case& c : cases) {
        BatteryGauge gauge;
        gauge.setFullSize(48, 24);
        gauge.update(c.percent, c.charging, 11520);
        EXPECT_EQ(gauge.fill().getWidth(), c.width) << c.percent;
        EXPECT_EQ(gauge.fill().getColor(), c.color) << c.percent;
        EXPECT_EQ(gauge.fill().getAlpha(), 200) << c.percent;
        EXPECT_EQ(std::u16string(gauge.text()), c.text) << c.percent;
    }
}

TEST_F(IndicatorTest, GaugeInHeightGrowsTheFillsHeight)
{
    BatteryGauge gauge;
    gauge.setFullSize(20, 80);
    gauge.setOrientation(1);
    gauge.fill().setWidth(20);
    gauge.update(25, false, no_battery_estimate);
    EXPECT_EQ(gauge.fill().getHeight(), 20);
    EXPECT_EQ(gauge.fill().getWidth(), 20);
    EXPECT_EQ(std::u16string(gauge.text()), u"");  // no estimate, no text
}

TEST_F(IndicatorTest, GaugeRedrawsOnlyWhenTheShownMinuteChargeOrFlagChanges)
{
    BatteryGauge gauge;
    gauge.setPosition(100, 100, 70, 60);
    gauge.setFullSize(48, 24);
    show(gauge);
    gauge.update(40, false, 600);
    EXPECT_FALSE(nothing_to_redraw()) << "the first update always shows";
    struct Step {
        int32_t percent;
        bool charging;
        int32_t seconds;
        bool redraw;
    } const steps[] = {
        {40, false, 600, false},
        {40, false, 659, false},  // same minute
        {40, false, 660, true},
        {41, false, 660, true},
        {41, true, 660, true},
        {41, true, 660, false},
        {41, false, no_battery_estimate, true},
        {41, false, 30, true},  // 0 minutes is an estimate, unlike none
        {130, false, 30, true},
        {131, false, 30, true},  // both above the range: the value given still differs
    };
    for (const Step& s : steps) {
        frames(1);
        ASSERT_TRUE(nothing_to_redraw());
        gauge.update(s.percent, s.charging, s.seconds);
        EXPECT_EQ(!nothing_to_redraw(), s.redraw) << s.percent << "% " << s.charging << " " << s.seconds << " s";
    }
}

TEST_F(IndicatorTest, MediumGaugeReadsTheStateOnItsFirstTickThenEveryTenth)
{
    MediumBatteryGauge gauge;
    EXPECT_EQ(gauge.fillBox().getWidth(), 50);
    EXPECT_EQ(gauge.fillBox().getAlpha(), 150);
    // A first state that equals the gauge's initial values still shows.
    state.battery_percent = 0;
    state.battery_charging = 0;
    state.battery_charge_mah = 0.0f;
    state.discharge_current_a = 1.0f;
    gauge.handleTickEvent();
    EXPECT_EQ(gauge.fillBox().getWidth(), 0);
    EXPECT_EQ(gauge.fillBox().getAlpha(), 200);
    EXPECT_EQ(std::u16string(gauge.text()), u"0m");

    state.battery_percent = 100;
    state.battery_charge_mah = 3200.0f;
    for (int tick = 1; tick < 10; ++tick) {
        gauge.handleTickEvent();
        ASSERT_EQ(gauge.fillBox().getWidth(), 0) << "tick " << tick;
    }
    gauge.handleTickEvent();
    EXPECT_EQ(gauge.fillBox().getWidth(), 78);  // from the left frame bar to the right one
    EXPECT_EQ(gauge.fillBox().getColor(), kit::Color::rgb(0, 200, 0));
    EXPECT_EQ(std::u16string(gauge.text()), u"3h10");

    // No load current: no estimate and no fault; charging shows the charge.
    state.discharge_current_a = 0.0f;
    for (int tick = 0; tick < 10; ++tick) gauge.handleTickEvent();
    EXPECT_EQ(std::u16string(gauge.text()), u"");
    state.battery_charging = 1;
    state.battery_percent = 130;
    for (int tick = 0; tick < 10; ++tick) gauge.handleTickEvent();
    EXPECT_EQ(std::u16string(gauge.text()), u"~130%");
    EXPECT_EQ(gauge.fillBox().getWidth(), 78);
}

TEST_F(IndicatorTest, MediumGaugeTicksOnceRegisteredByItsOwner)
{
    MediumBatteryGauge gauge;
    show(gauge);
    app().registerTimerWidget(gauge);
    state.battery_percent = 50;
    state.battery_charging = 1;
    frames(1);
    EXPECT_EQ(std::u16string(gauge.text()), u"~50%");
    EXPECT_EQ(gauge.fillBox().getWidth(), 39);
}

struct UsbCase {
    int32_t state;
    bool plug, link, icon3, icon4;
};

TEST_F(IndicatorTest, UsbIndicatorShowsThePicturesOfEachState)
{
    const UsbCase cases[] = {
        {1, true, false, false, false}, {2, true, true, false, false},   {3, true, true, true, false},
        {4, true, true, false, true},   {0, false, false, false, false}, {7, true, true, false, false},
    };
    state.usb_state = 0;
    usb_indicator indicator;
    for (const char* name : {"plugIcon", "linkIcon", "stateIcon3", "stateIcon4"}) {
        ASSERT_NE(find_named(indicator, name), nullptr) << name;
        EXPECT_FALSE(find_named(indicator, name)->isVisible()) << "state 0 at construction hides " << name;
    }
    show(indicator);
    for (const UsbCase& c : cases) {
        state.usb_state = c.state;
        frames(1);  // the indicator registered itself for ticks
        EXPECT_EQ(indicator.shown_state(), c.state);
        EXPECT_EQ(find_named(indicator, "plugIcon")->isVisible(), c.plug) << c.state;
        EXPECT_EQ(find_named(indicator, "linkIcon")->isVisible(), c.link) << c.state;
        EXPECT_EQ(find_named(indicator, "stateIcon3")->isVisible(), c.icon3) << c.state;
        EXPECT_EQ(find_named(indicator, "stateIcon4")->isVisible(), c.icon4) << c.state;
    }
    // An unchanged state touches nothing.
    frames(1);
    indicator.handleTickEvent();
    EXPECT_TRUE(nothing_to_redraw());
}

TEST_F(IndicatorTest, WifiIndicatorShowsThePicturesOfEachLinkState)
{
    struct Case {
        int32_t link;
        uint8_t symbol_alpha;
        bool off, on, question;
    } const cases[] = {
        {1, 128, false, false, false},  // connected, no address yet: only the dimmed symbol
        {3, 128, false, false, true},   // connecting: the question mark too
        {2, 255, false, true, false},
        {0, 128, true, false, false},
    };
    wifi_module_status.link_state = 2;
    wifi_indicator indicator;
    EXPECT_TRUE(find_named(indicator, "onIcon")->isVisible());
    EXPECT_FALSE(find_named(indicator, "offIcon")->isVisible());
    show(indicator);
    for (const auto& c : cases) {
        wifi_module_status.link_state = c.link;
        frames(1);
        EXPECT_EQ(find_named(indicator, "symbol")->getAlpha(), c.symbol_alpha) << c.link;
        EXPECT_EQ(find_named(indicator, "offIcon")->isVisible(), c.off) << c.link;
        EXPECT_EQ(find_named(indicator, "onIcon")->isVisible(), c.on) << c.link;
        EXPECT_EQ(find_named(indicator, "questionMark")->isVisible(), c.question) << c.link;
    }
    // The first state shown is forced: a fresh indicator at state 0 shows the off badge.
    wifi_indicator fresh;
    EXPECT_TRUE(find_named(fresh, "offIcon")->isVisible());
    EXPECT_FALSE(find_named(fresh, "questionMark")->isVisible());
    EXPECT_EQ(find_named(fresh, "symbol")->getAlpha(), 128);
}

TEST_F(IndicatorTest, IndicatorsLeaveTheTickListWithTheirScreen)
{
    const int before = app().timerWidgetCount();
    {
        usb_indicator usb;
        wifi_indicator wifi;
        EXPECT_EQ(app().timerWidgetCount(), before + 2);
    }
    EXPECT_EQ(app().timerWidgetCount(), before);
}

}  // namespace
