// The standby screen's charge bar (the charge limited to 0..100 % before it
// becomes a width or a colour), its wake button and key, and the help
// screen's scrolling guide with the side menu.
#include <string>

#include "AppFixture.h"
#include "WidgetLookup.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ScrollableContainer.h"
#include "texts/Texts.h"

namespace {

class StandbyHelpTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        frames(2);
    }
    void TearDown() override
    {
        save_display_on_failure(hal_);
        AppFixture::TearDown();
    }
    const kit::Box& bar() const
    {
        const auto* box = dynamic_cast<const kit::Box*>(find_named(*find("chargeGauge"), "fill"));
        EXPECT_NE(box, nullptr);
        return *box;
    }
};

TEST_F(StandbyHelpTest, ChargeBarWidthAndColour)
{
    const kit::Color off_bar = kit::Color::rgb(0, 0, 0);
    struct Case {
        int32_t percent;
        int16_t width;
        kit::Color color;
    } const cases[] = {
        {0, 0, kit::Color::rgb(200, 0, 0)},     {50, 200, kit::Color::rgb(200, 200, 0)},
        {100, 400, kit::Color::rgb(0, 200, 0)}, {130, 400, kit::Color::rgb(0, 200, 0)},
        {-30, 0, kit::Color::rgb(200, 0, 0)},   {25, 100, kit::Color::rgb(200, 100, 0)},
    };
    for (const auto& c : cases) {
        state.battery_percent = c.percent;
        app().goto_standby_screen();
        frames(1);
        ASSERT_NE(find("chargeGauge"), nullptr);
        EXPECT_EQ(bar().getWidth(), c.width) << c.percent;
        if (c.width > 0) {
            EXPECT_EQ(bar().getColor(), c.color) << c.percent;
            // The bar's last column, drawn in its colour.
            EXPECT_EQ(hal_.pixel(258 + c.width - 1, 221 + 66), c.color.to565()) << c.percent;
        }
        // Nothing of the bar past the body: the gap before the terminal stays black.
        EXPECT_EQ(hal_.pixel(258 + 403, 221 + 10), off_bar.to565()) << c.percent;
    }
}

TEST_F(StandbyHelpTest, ChargeBarMovesWhenTheVoltageChanges)
{
    state.battery_percent = 20;
    app().goto_standby_screen();
    frames(1);
    EXPECT_EQ(bar().getWidth(), 80);
    state.battery_percent = 60;
    frames(1);
    EXPECT_EQ(bar().getWidth(), 80) << "a change of the percentage alone";
    state.battery_voltage_v += 0.1f;
    frames(1);
    EXPECT_EQ(bar().getWidth(), 240);
}

TEST_F(StandbyHelpTest, KeyOneEntersStandbyAnewAndTheWakeButtonLeadsToTheMainScreen)
{
    for (bool wrd6 : {false, true}) {
        settings.hw_options = wrd6 ? (settings.hw_options | hw_wrd6) : (settings.hw_options & ~hw_wrd6);
        state.battery_percent = 20;
        app().goto_standby_screen();
        frames(1);
        hal_.key(2);
        EXPECT_EQ(bar().getWidth(), 80) << "other keys do nothing";
        // The rebuilt screen reads the charge afresh.
        state.battery_percent = 70;
        hal_.key(1);
        ASSERT_NE(dynamic_cast<standbyPresenter*>(app().getCurrentPresenter()), nullptr);
        EXPECT_EQ(bar().getWidth(), 280);
        hal_.tap(954 + 30, 37 + 30);
        EXPECT_NE(dynamic_cast<MainPresenter*>(app().getCurrentPresenter()), nullptr) << wrd6;
    }
}

TEST_F(StandbyHelpTest, HelpGuideScrollsWithItsMarkersAndHasTheSideMenu)
{
    texts::set_language(3);  // German: the longest guide
    app().goto_help_screen();
    frames(1);
    save_display(hal_, "help-de-top");
    auto* area = dynamic_cast<const kit::ScrollableContainer*>(find("scrollArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_NE(find("sideMenu"), nullptr);
    const kit::Drawable* warning = find("pressurisedWarning");
    const kit::Drawable* marker = find("marker3");
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(marker, nullptr);
    const int16_t gap = int16_t(marker->getY() - warning->getY());
    const int16_t top = warning->getY();

    // The markers belong to the guide, so they scroll with their warnings.
    EXPECT_EQ(marker->getParent(), area);
    hal_.drag(400, 500, 400, 100, 20);
    frames(60);  // any fling ends
    save_display(hal_, "help-de-scrolled");
    EXPECT_EQ(area->getScrollPosition(), area->getMaxScrollPosition());
    EXPECT_EQ(warning->getY(), top - area->getScrollPosition());
    EXPECT_EQ(marker->getY() - warning->getY(), gap);
    // Scrolled to the end, the last step ends inside the display.
    const kit::Drawable* last = find("pressureHoseSteps");
    const kit::Rect shown = last->getAbsoluteRect();
    EXPECT_LE(shown.y + shown.height, 600);
    texts::set_language(0);
}

}  // namespace
