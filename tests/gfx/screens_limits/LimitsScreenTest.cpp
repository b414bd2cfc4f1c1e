// The limits screen driven through the whole application: cells tapped at
// the layout's coordinates, entries typed on its keyboard, the format chosen
// on its chooser, the unit switched on its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "kit/TypedText.h"
#include "kit/widgets/TextArea.h"
#include "screens/limits/limitsView.h"
#include "texts/Texts.h"
#include "widgets/CustomKeyboardLayout.h"
#include "texts/TextIds.h"

namespace {

// Widening one char at a time is enough here, because std::to_string gives just ASCII digits and a
// minus sign for an int.
std::u16string u16(int v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

// Each step goes in through display coordinates, and the result is read in two places: `settings`
// for what was stored and the view for what is shown. A tap needs at least one frame after it
// before its effect is checked.
class LimitsScreenTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Language 0 is fixed first because the header tests compare literal English wildcards
        // such as "Basic\nClass".
        texts::set_language(0);
        frames(1);
        // The simulated device starts with limits of its own: start from none.
        settings.code_limits.fill(no_code_limit);
        settings.env_limits.fill(no_env_limit);
        // The screen is requested after the limits are cleared, so it opens with empty cells and
        // each test adds just the limits it needs.
        app().goto_limits_screen();
        frames(2);
    }

    // The cast is unchecked, so this may be called only while the limits screen is the current
    // one.
    limitsView& view() { return static_cast<limitsView&>(*app().getCurrentScreen()); }

    // Key ids count from 1, so id 1 reads keys[0]; an id of 0 would read before the array.
    static kit::Rect key_rect(int id) { return keyboard::keys[id - 1].rect; }
    // Areas are indexed from 0 with no offset, unlike the keys above.
    static kit::Rect area_rect(int index) { return keyboard::areas[index].rect; }
    void tap_rect(const kit::Rect& r)
    {
        hal_.tap(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
        frames(1);
    }

    // The centre of a cell on the screen.
    static int cell_x(int position)
    {
        // Positions 0 to 7 are the code columns, placed in screen coordinates. Positions 8
        // (humidity) and 9 (temperature) are placed relative to their group, so the group's origin
        // has to be added.
        if (position < 8) return limitsViewBase::code_cell_x[position] + 30;
        return limitsViewBase::env_group_x + limitsViewBase::env_cell_x[position - 8] + 30;
    }
    // Row 0 holds the lower limits and row 1 the upper ones; the split at position 8 is the same
    // as in cell_x.
    static int cell_y(int row, int position)
    {
        if (position < 8) return limitsViewBase::row_cell_y[row] + 30;
        return limitsViewBase::env_group_y + limitsViewBase::env_cell_y[row] + 30;
    }

    // Taps the cell, clears what the keyboard shows, types `text` (digits and
    // "-") on its keys and presses Enter.
    void enter(int row, int position, const std::u16string& text)
    {
        hal_.tap(int16_t(cell_x(position)), int16_t(cell_y(row, position)));
        frames(1);
        // A failed ASSERT returns from this helper only, and the calling test goes on. That form
        // of return is also why the helper has to be void.
        ASSERT_TRUE(view().entry_keyboard().isVisible());
        while (view().entry_keyboard().buffer_position() > 0) tap_rect(area_rect(1));  // backspace
        // The buffer is empty by now, since the loop above sends backspaces until its position is
        // 0. Otherwise the old limit would become the front of the new entry.
        for (char16_t c : text) {
            ASSERT_TRUE(c == u'-' || (c >= u'0' && c <= u'9'));
            // Digits 1 to 9 have their own value as key id, so u'7' gives 7 and reads keys[6].
            // Zero is key 10 and the minus sign is key 22.
            tap_rect(key_rect(c == u'-' ? 22 : (c == u'0' ? 10 : c - u'0')));
        }
        // With an empty `text` this is the only key pressed after clearing, which is how a test
        // removes a limit.
        tap_rect(area_rect(3));  // enter
        frames(1);
    }

    std::u16string cell_text(int row, int position) { return view().cell_text(row, position); }

    const kit::Drawable& named(const char* name)
    {
        const kit::Drawable* d = find(name);
        // EXPECT is used because ASSERT cannot return from a function with a result. A missing
        // name is recorded as a failure, and the static empty box gives the caller a reference
        // that stays valid.
        EXPECT_NE(d, nullptr) << name;
        static kit::Box none;
        return d ? *d : none;
    }

    // `format` is both the stored format number and the row in the chooser, so it must lie in 0 to
    // 9.
    void choose_format(int format)
    {
        const kit::Drawable& title = named("formatTitle");
        hal_.tap(int16_t(title.getX() + 40), int16_t(title.getY() + 20));
        frames(1);
        ASSERT_TRUE(view().format_chooser().isVisible());
        // The chooser's radio buttons: list at 425,100, buttons at x 0 and the rows' y.
        constexpr int radio_y[10] = {12, 55, 99, 143, 187, 231, 275, 319, 363, 407};
        // Format 5 is tapped at x 425 + 22 = 447 and y 100 + 231 + 22 = 353.
        hal_.tap(425 + 22, int16_t(100 + radio_y[format] + 22));
        frames(2);                                 // the Model reports the new format on the next tick
        hal_.tap(425 + 391 + 30, 100 + 407 + 30);  // close
        frames(1);
    }
};

// One row of the clamping test. `stored` is an int so that it can hold both kinds of limit: signed
// bytes for the codes, where -128 means none, and hundredths for humidity and temperature, where
// -32768 means none.
struct EntryCase {
    int32_t format;
    bool fahrenheit;
    int row;
    int position;
    std::u16string typed;
    int stored;            // the stored limit (as a signed value)
    std::u16string shown;  // the cell's text afterwards
};

TEST_F(LimitsScreenTest, EntriesAreClampedBeforeTheyAreStoredAndShowAsStored)
{
    // The ranges are -127 to 127 for codes, 0 to 10000 for humidity and -2500 to 10000 for
    // temperature. The long entries would expose a wrap: 4294967306 is 2^32 + 10, so cut to 32
    // bits it would be stored as 10 degrees and not as the upper bound of 100.
    const std::vector<EntryCase> cases = {
        {0, false, 0, 8, u"", -32768, u""},  // humidity: empty is no limit
        {0, false, 1, 8, u"150", 10000, u"100"},
        {0, false, 1, 8, u"99999999", 10000, u"100"},  // never wraps
        {0, false, 0, 8, u"-5", 0, u"0"},
        {0, true, 1, 9, u"212", 10000, u"212"},   // 212 °F is 100.00 °C
        {0, false, 0, 9, u"-20", -2000, u"-20"},  // rounded half away from zero
        {0, false, 0, 9, u"-40", -2500, u"-25"},
        {0, false, 1, 9, u"4294967306", 10000, u"100"},
        {0, false, 1, 0, u"200", 127, u"127"},  // not -56
        {0, false, 1, 1, u"-200", -127, u"-127"},
        {0, false, 0, 2, u"-128", -127, u"-127"},  // never the no-limit marker
        {0, false, 0, 3, u"-", -128, u""},         // no digits: no limit
        {0, false, 0, 4, u"18", 18, u"18"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()) + " at position " + std::to_string(c.position));
        // Format and unit are written straight to the settings, and the frames that follow let the
        // application take them up before the cell is tapped.
        settings.reporting_format = c.format;
        if (c.fahrenheit) settings.display_flags |= display_fahrenheit;
        else settings.display_flags &= ~display_fahrenheit;
        frames(2);
        // The fixture has already filled the codes with the no-limit value. Without this 5, the
        // case that types just "-" would pass even if Enter stored nothing.
        if (c.position < 8) settings.code_limits[size_t(8 * c.row + c.position)] = 5;  // something to replace
        enter(c.row, c.position, c.typed);
        int stored = 0;
        // env_limits holds humidity and temperature in pairs, lower row first: index 0 is lower
        // humidity, 1 lower temperature, 2 upper humidity and 3 upper temperature.
        if (c.position == 8) stored = settings.env_limits[size_t(2 * c.row)];
        else if (c.position == 9) stored = settings.env_limits[size_t(2 * c.row + 1)];
        else stored = static_cast<int8_t>(settings.code_limits[size_t(8 * c.row + c.position)]);
        EXPECT_EQ(stored, c.stored);
        // The cell has to show the clamped value, not the typed one: 150 typed for humidity reads
        // back as 100.
        EXPECT_EQ(cell_text(c.row, c.position), c.shown);
        EXPECT_FALSE(view().entry_keyboard().isVisible());
    }
}

TEST_F(LimitsScreenTest, AnEntryWritesOnlyItsByteOfTheCurrentFormatsGroup)
{
    settings.reporting_format = 2;  // AS 4059E Table 2: cumulative size classes
    frames(2);
    enter(1, 3, u"7");
    for (size_t i = 0; i < settings.code_limits.size(); ++i) {
        SCOPED_TRACE(i);
        // Index 43 is 2 * 16 for the third group, plus 8 for the upper row, plus position 3. 0x80
        // is the no-limit byte, -128 when read as signed.
        EXPECT_EQ(settings.code_limits[i], i == 43 ? 7 : 0x80);
    }
}

// What the screen must look like once one format is chosen; the two header strings are the
// wildcards of the first and last code columns.
struct FormatCase {
    int32_t format;
    std::vector<int> hidden;  // code positions without cells
    std::u16string header0;
    std::u16string header7;  // empty: hidden
    bool size_label;
};

TEST_F(LimitsScreenTest, ChoosingAFormatOnTheScreenRelabelsHidesAndShowsItsGroupsLimits)
{
    // One stored upper limit at position 2 per group, to see which group shows.
    settings.code_limits[0 + 8 + 2] = 20;
    // A group takes 16 bytes, eight lower limits and then eight upper ones, so the second group's
    // upper limit at position 2 is at 16 + 8 + 2 = 26.
    settings.code_limits[16 + 8 + 2] = 9;
    settings.code_limits[32 + 8 + 2] = 11;
    // Stored as the byte 254 and shown as -2, which also checks that the cell reads the byte as
    // signed.
    settings.code_limits[48 + 8 + 2] = static_cast<uint8_t>(-2);
    const int group_limit[4] = {20, 9, 11, -2};
    const std::vector<FormatCase> cases = {
        {1, {1, 7}, u"Basic\nClass", u"", false},
        {3, {1, 7}, u"Basic\nClass", u"", false},
        {2, {1}, u"Basic\nClass", u"\nF", false},
        {5, {1}, u"Basic\nClass", u"\n>70", false},
        {9, {}, u"Basic\nClass", u"100-\n200", false},
        {7, {}, u"\n>4", u"\n>70", true},
        {0, {}, u"\n>4", u"\n>70", true},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        choose_format(c.format);
        EXPECT_EQ(settings.reporting_format, c.format);
        EXPECT_FALSE(view().format_chooser().isVisible());
        for (int p = 0; p < 8; ++p) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), p) != c.hidden.end();
            const std::string upper = "upperCell" + std::to_string(p);
            const std::string lower = "lowerCell" + std::to_string(p);
            EXPECT_EQ(named(upper.c_str()).isVisible(), !hidden) << p;
            EXPECT_EQ(named(lower.c_str()).isVisible(), !hidden) << p;
        }
        const auto& h0 = static_cast<const kit::TextAreaWithOneWildcard&>(named("positionHeader0"));
        const auto& h7 = static_cast<const kit::TextAreaWithOneWildcard&>(named("positionHeader7"));
        EXPECT_EQ(std::u16string(h0.getWildcard()), c.header0);
        // An empty header7 stands for a hidden column, so its wildcard is compared only when it
        // should be visible.
        EXPECT_EQ(h7.isVisible(), !c.header7.empty());
        if (!c.header7.empty()) {
            EXPECT_EQ(std::u16string(h7.getWildcard()), c.header7);
        }
        EXPECT_EQ(named("sizeLabel").isVisible(), c.size_label);
        const auto& title = static_cast<const kit::TextArea&>(named("formatTitle"));
        // This relies on the format names having consecutive text ids, in the order of the format
        // numbers.
        EXPECT_EQ(title.getTypedText().getId(), TextId::format_iso_4406 + c.format);
        // Ten formats share four groups of limits. Changing the format therefore changes which
        // stored bytes are shown, and the four different values tell the groups apart.
        const int group = c.format == 9                                                        ? 3
                          : (c.format == 2 || c.format == 5 || c.format == 8)                  ? 2
                          : (c.format == 1 || c.format == 3 || c.format == 4 || c.format == 6) ? 1
                                                                                               : 0;
        EXPECT_EQ(cell_text(1, 2), u16(group_limit[group]));
        // Only upper limits were stored, so text in the lower row would mean that the rows were
        // mixed up.
        EXPECT_EQ(cell_text(0, 2), u"");
    }
}

TEST_F(LimitsScreenTest, TheUnitButtonShowsTemperatureLimitsInTheOtherUnit)
{
    settings.env_limits[1] = -2000;  // -20 °C
    settings.env_limits[3] = 10000;  // 100 °C
    // The screen is requested again so that it opens with the limits just written.
    app().goto_limits_screen();
    frames(2);
    EXPECT_EQ(cell_text(0, 9), u"-20");
    const kit::Drawable& unit = named("unitButton");
    // The button's x is relative to the environment group, hence the added origin.
    hal_.tap(int16_t(limitsViewBase::env_group_x + unit.getX() + 30), int16_t(limitsViewBase::env_group_y + 40));
    frames(2);
    EXPECT_NE(settings.display_flags & display_fahrenheit, 0u);
    // -20 * 9 / 5 + 32 = -4, and 100 °C becomes 212 °F in the same way.
    EXPECT_EQ(cell_text(0, 9), u"-4");
    EXPECT_EQ(cell_text(1, 9), u"212");
    const auto& header = static_cast<const kit::TextArea&>(named("temperatureHeader"));
    EXPECT_EQ(header.getTypedText().getId(), TextId::limits_fahrenheit_header);
}

TEST_F(LimitsScreenTest, AHeldKeyRepeatsOnTheLimitsKeyboard)
{
    hal_.tap(int16_t(cell_x(0)), int16_t(cell_y(1, 0)));
    frames(1);
    const kit::Rect r = key_rect(1);
    hal_.press(int16_t(r.x + 10), int16_t(r.y + 10));
    frames(40);  // 800 ms: the press, one repeat after 300 ms, then every 150 ms
    hal_.release();
    frames(1);
    // The cell had no limit, so the buffer began empty. Three characters need the press and at
    // least two repeats; the bound is below the exact count so that the test does not hang on
    // frame timing.
    EXPECT_GE(view().entry_keyboard().buffer_position(), 3);
}

// The screen in each format group and language, for the eye.
TEST_F(LimitsScreenTest, Screenshots)
{
    // Without the variable the pictures go to a "limits" folder under the current directory.
    const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "limits";
    std::filesystem::create_directories(folder);
    settings.code_limits[8] = 18;
    // -127 is the lowest code that can be stored as a limit, because -128 means none.
    settings.code_limits[0] = static_cast<uint8_t>(-127);
    settings.env_limits[0] = 2000;
    settings.env_limits[3] = 6000;
    const struct {
        int language;
        const char* code;
    } languages[] = {{0, "en"}, {3, "de"}, {4, "cn"}, {7, "ru"}};
    for (const auto& l : languages) {
        settings.language = l.language;
        texts::set_language(l.language);
        for (int32_t format : {0, 1, 3, 2, 5, 9}) {
            settings.reporting_format = format;
            app().goto_limits_screen();
            frames(2);
            std::string error;
            const std::string name = std::string("limits-") + l.code + "-format" + std::to_string(format) + ".png";
            ASSERT_TRUE(hal_.saveScreenshot((folder / name).string(), error)) << error;
        }
        // The last format of the inner loop is still set, so the keyboard picture shows format 9
        // behind it, with the upper temperature limit being edited.
        hal_.tap(int16_t(cell_x(9)), int16_t(cell_y(1, 9)));
        frames(2);
        std::string error;
        ASSERT_TRUE(
            hal_.saveScreenshot((folder / (std::string("limits-") + l.code + "-keyboard.png")).string(), error));
    }
    // The language is set by a free function and not through the fixture, so it is put back for
    // whatever runs next in this process.
    texts::set_language(0);
}

}  // namespace
