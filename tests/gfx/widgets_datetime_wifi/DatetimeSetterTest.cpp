// The date and time setter on a headless test screen: cells tapped at the
// layout's coordinates, numbers typed on the screen's keyboard, the clock and
// the zone read back from the shared records.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "KeyboardTyping.h"
#include "TestScreens.h"
#include "codes/TimeText.h"
#include "texts/Texts.h"

namespace {

constexpr int panel_x = 97;
constexpr int panel_y = 39;

struct Point {
    int x, y;
};

// The centre of each cell on the screen, in the setter's field order.
constexpr Point cell_centre[datetime_setter::field_count] = {
    {panel_x + 121 + 90, panel_y + 254 + 33 + 30},        // year
    {panel_x + 121 + 209 + 30, panel_y + 254 + 33 + 30},  // month
    {panel_x + 121 + 281 + 30, panel_y + 254 + 33 + 30},  // day
    {panel_x + 529 + 30, panel_y + 254 + 33 + 30},        // hour
    {panel_x + 529 + 90, panel_y + 254 + 33 + 30},        // minute
    {panel_x + 529 + 150, panel_y + 254 + 33 + 30},       // second
    {panel_x + 121 + 90, panel_y + 122 + 29 + 30},        // zone
};

// Seconds since 1970 of a UTC calendar time, computed independently.
int64_t utc_seconds(int y, unsigned m, unsigned d, int hh, int mm, int ss)
{
    using namespace std::chrono;
    const sys_days day = year{y} / month{m} / ::std::chrono::day{d};
    return day.time_since_epoch().count() * 86400LL + hh * 3600 + mm * 60 + ss;
}

class DatetimeSetterTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        texts::set_language(0);
        g_load_setter = true;
        state.clock = 1605055360;  // 2020-11-11 00:42:40 UTC
        app().request_screen<SetterView, SetterPresenter>();
        frames(2);
    }
    void TearDown() override
    {
        g_load_setter = true;
        AppFixture::TearDown();
    }

    SetterView& view() { return static_cast<SetterView&>(*app().getCurrentScreen()); }
    datetime_setter& setter() { return view().setter; }

    void open(datetime_setter::Field f)
    {
        hal_.tap(int16_t(cell_centre[f].x), int16_t(cell_centre[f].y));
        frames(1);
    }
    // Opens the cell, types `text`, presses Enter and lets the Model report the clock.
    void enter(datetime_setter::Field f, const std::u16string& text)
    {
        open(f);
        typing::enter(hal_, view().keyboard, text);
        frames(2);
    }
    std::u16string text(datetime_setter::Field f) { return setter().text(f); }
};

struct ZoneCase {
    std::u16string typed;
    int32_t offset;
    std::u16string shown;
};

TEST_F(DatetimeSetterTest, TheZoneReadsOnlyNumbersAndShowsLocalTimeAtOnce)
{
    const std::vector<ZoneCase> cases = {
        {u"-3.5", -12600, u"UTC -3.5h"},
        {u"NAN", 0, u"UTC"},
        {u"INF", 0, u"UTC"},
        {u"-INF", 0, u"UTC"},
        {u"5.5", 19800, u"UTC +5.5h"},
        {u"99", 14 * 3600, u"UTC +14h"},
        {u"-99999999999999999999", -12 * 3600, u"UTC -12h"},
        {u"1E3", 3600, u"UTC +1h"},
        {u"", 0, u"UTC"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        settings.utc_offset = 7200;
        frames(1);
        const int32_t clock = state.clock;
        open(datetime_setter::zone);
        EXPECT_EQ(std::u16string(view().keyboard.buffer()), u"2");  // "%g" of the hours in force
        typing::enter(hal_, view().keyboard, c.typed);
        EXPECT_EQ(settings.utc_offset, c.offset);
        EXPECT_EQ(text(datetime_setter::zone), c.shown);
        EXPECT_FALSE(view().keyboard.isVisible());
        // The zone moves the local time; the clock (UTC) stays, but for the
        // seconds that ran on while typing.
        EXPECT_GE(state.clock, clock);
        EXPECT_LE(state.clock, clock + 2);
        const CalendarTime local = split_time(state.clock, c.offset);
        EXPECT_EQ(setter().hour_value(), local.hour);
        EXPECT_EQ(setter().day_value(), local.day);
    }
}

TEST_F(DatetimeSetterTest, TheZoneExampleShowsTheLocalTimeOfThatZone)
{
    enter(datetime_setter::zone, u"-3.5");
    EXPECT_EQ(settings.utc_offset, -12600);
    EXPECT_EQ(text(datetime_setter::year), u"2020");
    EXPECT_EQ(text(datetime_setter::month), u"11");
    EXPECT_EQ(text(datetime_setter::day), u"10");
    EXPECT_EQ(text(datetime_setter::hour), u"21");
    EXPECT_EQ(text(datetime_setter::minute), u"12");
}

struct FieldCase {
    int32_t offset;
    std::vector<std::pair<datetime_setter::Field, std::u16string>> entries;
    int64_t clock;  // the expected device clock (unsigned 32-bit seconds)
    const char16_t* shown_date;
};

TEST_F(DatetimeSetterTest, EnteredFieldsAreClampedAndWrittenToTheClockInUtc)
{
    using F = datetime_setter::Field;
    const std::vector<FieldCase> cases = {
        // 00:00 on 1 January 2020 at UTC +1 is 23:00 UTC of the day before.
        {3600,
         {{F::year, u"2020"}, {F::month, u"1"}, {F::day, u"1"}, {F::hour, u"0"}, {F::minute, u"0"}, {F::second, u"0"}},
         utc_seconds(2019, 12, 31, 23, 0, 0),
         u"2020-01-01"},
        // Nothing readable is 0, then clamped: year 2020, month and day 1.
        {0,
         {{F::year, u"0"}, {F::month, u"0"}, {F::day, u"0"}, {F::hour, u"0"}, {F::minute, u"0"}, {F::second, u"0"}},
         utc_seconds(2020, 1, 1, 0, 0, 0),
         u"2020-01-01"},
        // 30 February rolls into March.
        {0,
         {{F::year, u"2021"},
          {F::month, u"2"},
          {F::day, u"30"},
          {F::hour, u"12"},
          {F::minute, u"0"},
          {F::second, u"0"}},
         utc_seconds(2021, 3, 2, 12, 0, 0),
         u"2021-03-02"},
        // Beyond 2038 and up to the last year allowed, nothing wraps.
        {0,
         {{F::year, u"2150"},
          {F::month, u"12"},
          {F::day, u"31"},
          {F::hour, u"99"},
          {F::minute, u"99"},
          {F::second, u"0"}},
         utc_seconds(2099, 12, 31, 23, 59, 0),
         u"2099-12-31"},
        {-12 * 3600,
         {{F::year, u"2099"},
          {F::month, u"12"},
          {F::day, u"31"},
          {F::hour, u"23"},
          {F::minute, u"59"},
          {F::second, u"59"}},
         utc_seconds(2100, 1, 1, 11, 59, 59),
         u"2099-12-31"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.shown_date, c.shown_date + 10));
        settings.utc_offset = c.offset;
        frames(1);
        for (const auto& [field, typed] : c.entries) enter(field, typed);
        const uint32_t clock = static_cast<uint32_t>(state.clock);
        // A second may have passed since the last entry.
        EXPECT_GE(int64_t(clock), c.clock);
        EXPECT_LE(int64_t(clock), c.clock + 1);
        const std::u16string date = text(F::year) + u"-" + text(F::month) + u"-" + text(F::day);
        EXPECT_EQ(date, c.shown_date);
    }
}

TEST_F(DatetimeSetterTest, BeforeTheFirstLoadTheCellsDoNothing)
{
    g_load_setter = false;
    app().request_screen<SetterView, SetterPresenter>();
    frames(2);
    const int32_t offset = settings.utc_offset;
    for (const Point& p : cell_centre) {
        hal_.tap(int16_t(p.x), int16_t(p.y));
        frames(1);
        EXPECT_FALSE(view().keyboard.isVisible());
    }
    // Completions reached some other way change nothing either.
    const int32_t clock = state.clock;
    setter().zone_entered();
    setter().field_entered(datetime_setter::year);
    EXPECT_EQ(settings.utc_offset, offset);
    EXPECT_EQ(state.clock, clock);
}

TEST_F(DatetimeSetterTest, TheCloseButtonHidesThePanel)
{
    ASSERT_TRUE(setter().isVisible());
    hal_.tap(panel_x + 743 + 30, panel_y + 434 + 30);
    frames(1);
    EXPECT_FALSE(setter().isVisible());
}

TEST_F(DatetimeSetterTest, Screenshots)
{
    const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "datetime_setter";
    std::filesystem::create_directories(folder);
    settings.utc_offset = 19800;
    const struct {
        int language;
        const char* code;
    } languages[] = {{0, "en"}, {3, "de"}, {4, "cn"}, {7, "ru"}};
    for (const auto& l : languages) {
        texts::set_language(l.language);
        app().request_screen<SetterView, SetterPresenter>();
        frames(2);
        std::string error;
        ASSERT_TRUE(hal_.saveScreenshot((folder / (std::string("setter-") + l.code + ".png")).string(), error));
        open(datetime_setter::zone);
        ASSERT_TRUE(hal_.saveScreenshot((folder / (std::string("setter-") + l.code + "-zone.png")).string(), error));
    }
    texts::set_language(0);
}

}  // namespace
