// The splash screen: the days until the calibration due date with their
// colours, blinking and notices, following the device clock; the date of
// the due text, the screen without a calibration date, and the continue
// button of each variant.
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

// The number is the whole days from the device clock to the due date, as
// the settings header shows them; time on the splash screen does not count
// it down.
TEST_F(SplashTest, ShowsTheDaysUntilTheDueDateWithTheirColourAndNotice)
{
    struct Case {
        int32_t ahead;  // due date - device clock, seconds
        const char16_t* number;
        kit::Color color;
        bool notice;
    } const cases[] = {
        {90 * 86400 + 3600, u"90", green, false},
        {45 * 86400 + 3600, u"45", orange, false},
        {30 * 86400 + 3600, u"30", red, true},
    };
    for (const Case& c : cases) {
        enter_splash(state.clock + c.ahead);
        const std::u16string expected = due_text();
        for (int seconds : {0, 25}) {
            run_seconds(seconds);
            EXPECT_EQ(due_text().substr(due_text().find(u':')), std::u16string(u": ") + c.number) << c.ahead;
            EXPECT_EQ(due_text(), expected);
            EXPECT_EQ(due_color(), c.color) << c.ahead;
            EXPECT_TRUE(shown("dueText")) << c.ahead;
            EXPECT_EQ(shown("dueSoonNotice"), c.notice) << c.ahead;
            EXPECT_FALSE(shown("expiredNotice") || shown("outOfCalibrationText") || shown("uncalibratedText"));
        }
    }
}

TEST_F(SplashTest, OverdueAndDueSoonBlinkWithTheSeconds)
{
    for (const bool overdue : {false, true}) {
        enter_splash(overdue ? state.clock - 10 * 86400 : state.clock + 10 * 86400);
        bool seen_on = false, seen_off = false;
        for (int i = 0; i < 3; ++i) {
            const char* blinking = overdue ? "outOfCalibrationText" : "dueText";
            EXPECT_EQ(shown(blinking), (state.clock & 1) != 0) << overdue;
            (shown(blinking) ? seen_on : seen_off) = true;
            EXPECT_EQ(shown("expiredNotice"), overdue);
            EXPECT_EQ(shown("dueSoonNotice"), !overdue);
            if (overdue) {
                EXPECT_FALSE(shown("dueText"));
            }
            run_seconds(1);
        }
        EXPECT_TRUE(seen_on && seen_off) << overdue;
    }
    // An overdue date never reads as days remaining.
    EXPECT_EQ(due_text().substr(due_text().find(u':')), u": 0");
}

// Setting the clock past the due date (the date setter, or a clock that
// jumps) turns the screen to "OUT OF CALIBRATION" on the next tick; back
// before it, the days show again.
TEST_F(SplashTest, FollowsAClockChange)
{
    const int32_t due = state.clock + 90 * 86400 + 3600;
    enter_splash(due);
    state.clock = (due + 3600) | 1;  // odd: the blinking text shows
    frames(1);
    EXPECT_TRUE(shown("outOfCalibrationText"));
    EXPECT_TRUE(shown("expiredNotice"));
    EXPECT_FALSE(shown("dueText"));
    state.clock = (due - 20 * 86400 - 100) | 1;  // 20 days, an odd second
    frames(1);
    EXPECT_TRUE(shown("dueText"));
    EXPECT_EQ(due_text().substr(due_text().find(u':')), u": 20");
    EXPECT_EQ(due_color(), red);
    EXPECT_FALSE(shown("expiredNotice"));
    EXPECT_TRUE(shown("dueSoonNotice"));
}

TEST_F(SplashTest, DueDateIsTheLocalDate)
{
    struct Case {
        int32_t offset;
        const char16_t* date;
    } const cases[] = {{0, u"2026-03-16"}, {-3600, u"2026-03-15"}, {86400, u"2026-03-17"}};
    for (const auto& c : cases) {
        enter_splash(due_2026_03_16, c.offset);
        EXPECT_EQ(due_text().substr(0, 10), c.date) << c.offset;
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

}  // namespace
