// The splash screen: the calibration notice counted down once per simulated
// second with its colours, blinking and notices, the date of the due text,
// the screen without a calibration date, and the continue button of each
// variant.
#include <string>

#include "AppFixture.h"
#include "WidgetLookup.h"
#include "kit/widgets/TextArea.h"
#include "texts/Texts.h"

namespace {

constexpr kit::Color green = kit::Color::rgb(0, 192, 0);
constexpr kit::Color orange = kit::Color::rgb(255, 150, 0);
constexpr kit::Color red = kit::Color::rgb(255, 0, 0);
constexpr int32_t due_2026_03_16 = 1773619200;  // 2026-03-16 00:00:00 UTC

class SplashTest : public AppFixture {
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
    // The splash screen built afresh for a due date and a time-zone offset.
    void enter_splash(int32_t due, int32_t offset = 0)
    {
        settings.calibration_due = due;
        settings.utc_offset = offset;
        app().goto_splash_screen();
        frames(1);
        ASSERT_NE(view(), nullptr);
    }
    // Runs ticks until the device clock has moved on by `seconds`.
    void run_seconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            const int32_t clock = state.clock;
            while (state.clock == clock) frames(1);
        }
        frames(1);  // the Model reports the change on the tick after it
    }
    SplashView* view() const { return dynamic_cast<SplashView*>(heap_->app.getCurrentScreen()); }
    bool shown(const char* name) const
    {
        const kit::Drawable* d = find(name);
        return d != nullptr && d->isShown();
    }
    std::u16string due_text() const
    {
        const auto* t = dynamic_cast<const kit::TextAreaWithOneWildcard*>(find("dueText"));
        return t && t->getWildcard() ? std::u16string(t->getWildcard()) : std::u16string();
    }
    kit::Color due_color() const { return dynamic_cast<const kit::TextArea*>(find("dueText"))->getColor(); }
};

TEST_F(SplashTest, CountdownColoursBlinkingAndNotices)
{
    struct Step {
        int seconds;  // since the screen came up
        int32_t count;
        kit::Color color;
        bool blinking;     // the due text shows on odd seconds only
        bool due_notice;
        bool expired;
    } const steps[] = {
        {0, 59, green, false, false, false},   {8, 51, green, false, false, false},
        {9, 50, orange, false, false, false},  {10, 49, orange, false, false, false},
        {19, 40, red, false, true, false},     {20, 39, red, false, true, false},
        {34, 25, red, false, true, false},     {35, 24, red, true, true, false},
        {59, 0, red, true, true, false},       {60, -1, red, false, false, true},
        {61, -2, red, false, false, true},
    };
    enter_splash(due_2026_03_16);
    int elapsed = 0;
    for (const Step& s : steps) {
        run_seconds(s.seconds - elapsed);
        elapsed = s.seconds;
        const bool odd = (state.clock & 1) != 0;
        const std::string at = "after " + std::to_string(s.seconds) + " s";
        ASSERT_EQ(view()->countdown(), s.count) << at;
        const std::string count = std::to_string(s.count);
        EXPECT_EQ(due_text(), u"2026-03-16 : " + std::u16string(count.begin(), count.end())) << at;
        EXPECT_FALSE(shown("uncalibratedText")) << at;
        EXPECT_EQ(shown("dueSoonNotice"), s.due_notice) << at;
        EXPECT_EQ(shown("expiredNotice"), s.expired) << at;
        if (s.expired) {
            EXPECT_FALSE(shown("dueText")) << at;
            EXPECT_EQ(shown("outOfCalibrationText"), odd) << at;
        } else {
            EXPECT_EQ(due_color(), s.color) << at;
            EXPECT_EQ(shown("dueText"), !s.blinking || odd) << at;
            EXPECT_FALSE(shown("outOfCalibrationText")) << at;
        }
    }
    // Both phases of the blinking show up within two seconds.
    bool seen_on = false, seen_off = false;
    for (int i = 0; i < 2; ++i) {
        run_seconds(1);
        (shown("outOfCalibrationText") ? seen_on : seen_off) = true;
    }
    EXPECT_TRUE(seen_on && seen_off);
}

TEST_F(SplashTest, DueDateIsTheLocalDate)
{
    struct Case {
        int32_t offset;
        const char16_t* text;
    } const cases[] = {{0, u"2026-03-16 : 59"}, {-3600, u"2026-03-15 : 59"}, {86400, u"2026-03-17 : 59"}};
    for (const auto& c : cases) {
        enter_splash(due_2026_03_16, c.offset);
        EXPECT_EQ(due_text(), c.text) << c.offset;
    }
}

TEST_F(SplashTest, WithoutADateOnlyUncalibratedShows)
{
    enter_splash(no_date);
    for (int seconds : {0, 10, 70}) {
        run_seconds(seconds);
        EXPECT_TRUE(shown("uncalibratedText")) << seconds;
        for (const char* name : {"dueText", "outOfCalibrationText", "dueSoonNotice", "expiredNotice"}) {
            EXPECT_FALSE(shown(name)) << name << " after " << seconds << " s";
        }
    }
    EXPECT_EQ(view()->countdown(), SplashView::countdown_start);
    // In each language the word stands inside the band, beside the logo.
    for (int language : {0, 3, 4, 7}) {
        texts::set_language(language);
        enter_splash(no_date);
        const kit::Rect word = find("uncalibratedText")->getRect();
        EXPECT_GE(word.x, 51 + 147) << language;
        EXPECT_LE(word.x + word.width, 1024) << language;
        EXPECT_GE(word.y, 191) << language;
        EXPECT_LE(word.y + word.height, 191 + 87) << language;
        save_display(hal_, "splash-uncalibrated-" + std::to_string(language));
    }
    texts::set_language(0);
}

TEST_F(SplashTest, CountdownStartsAgainOnEachVisit)
{
    enter_splash(due_2026_03_16);
    run_seconds(5);
    EXPECT_EQ(view()->countdown(), 54);
    enter_splash(due_2026_03_16);
    EXPECT_EQ(view()->countdown(), 59);
}

TEST_F(SplashTest, ContinueLeadsToTheResultsScreenOfTheVariant)
{
    for (bool wrd6 : {false, true}) {
        settings.hw_options = wrd6 ? (settings.hw_options | hw_wrd6) : (settings.hw_options & ~hw_wrd6);
        enter_splash(due_2026_03_16);
        EXPECT_EQ(shown("variantTitleWrd6"), wrd6);
        EXPECT_EQ(shown("variantTitleQrt9"), !wrd6);
        frames(600);  // no time-out
        ASSERT_NE(view(), nullptr);
        hal_.tap(772 + 115, 484 + 30);
        kit::Presenter* presenter = app().getCurrentPresenter();
        EXPECT_EQ(dynamic_cast<WRD6Presenter*>(presenter) != nullptr, wrd6);
        EXPECT_EQ(dynamic_cast<MainPresenter*>(presenter) != nullptr, !wrd6);
    }
}

} // namespace
