// The main screen in live mode: the newest result with its codes and
// colours, the live readings, the test controls, the detail display and the
// choosers and keyboard it opens.
#include "MainScreenFixture.h"

#include <span>

#include "codes/AlarmState.h"
#include "codes/CodeStandards.h"
#include "codes/CodeText.h"
#include "ui/alarm_colour.h"
#include "texts/TextIds.h"

namespace {

// One coloured piece of the code line. The text is in plain chars because the code routines hand
// it over that way; expect_code_text widens it for the comparison.
struct Segment {
    std::string text;
    kit::Color colour;
};

// The code text of `r` in `format` as the code routines give it, with the
// colour of each segment.
std::vector<Segment> expected_code_text(const MeasurementResult& r, int32_t format,
                                        const std::array<uint8_t, 64>& limits)
{
    // The expectation comes from the application's own code and colour routines. A comparison with
    // it shows that the view displays their output faithfully, not that the codes themselves are
    // right.
    ContaminationCodes codes;
    compute_codes(codes, r.counts, uint32_t(format), false);
    std::vector<Segment> out;
    // code_text hands its pieces to the callback one by one, and they are kept in that order,
    // because the comparison goes by position.
    code_text(format, limits, codes, (r.status & 1u) != 0, [&out](const char* text, code::alarmstate s) {
        out.push_back({text, code_state_colour(s)});
    });
    return out;
}

void expect_code_text(const multicolour_text& shown, const std::vector<Segment>& expected)
{
    // The count is asserted first because the loop indexes `expected` by the shown segments. A
    // failure here returns from this helper only; the calling test goes on.
    ASSERT_EQ(shown.segmentCount(), int(expected.size()));
    for (int i = 0; i < shown.segmentCount(); ++i) {
        EXPECT_EQ(text_of(shown.segment(i).getWildcard()),
                  std::u16string(expected[std::size_t(i)].text.begin(), expected[std::size_t(i)].text.end()));
        EXPECT_EQ(shown.segment(i).getColor(), expected[std::size_t(i)].colour) << "segment " << i;
    }
}

// True when some pixel of `area` (absolute) shows `colour`.
bool shows_colour(const MainScreenFixture& f, kit::Rect area, kit::Color colour,
                  kit::Color (MainScreenFixture::*at)(int, int) const)
{
    // The display keeps 5 bits of red and blue and 6 of green, so a colour read back need not
    // equal the one drawn. The wanted colour takes the same way through RGB565, after which an
    // exact comparison works.
    const kit::Color wanted = kit::colorFrom565(colour.to565());
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if ((f.*at)(x, y) == wanted) return true;
        }
    }
    return false;
}

class MainScreen : public MainScreenFixture {
protected:
    // `at` is protected in the fixture, so the free function cannot name it. The derived class
    // can, through its own name, and passes it along as a member pointer.
    bool shows(kit::Rect area, kit::Color colour) const { return shows_colour(*this, area, colour, &MainScreen::at); }
    // Brings the device to idle: command 9 stops whatever runs.
    void make_idle()
    {
        // One frame lets the device take the stop command. The command is then cleared and a
        // second frame run, so that later checks of device_command see what the test itself
        // caused.
        device_command = command_stop_test;
        frames(1);
        device_command = command_none;
        frames(1);
    }
};

TEST_F(MainScreen, StartsWithTheNewestStoredResultItsCodesColoursAndReadings)
{
    ASSERT_EQ(result_history.size(), 64u);
    const MeasurementResult& newest = result_history.back();
    EXPECT_EQ(presenter().currentResult().counts, newest.counts);
    EXPECT_FALSE(presenter().historyMode());
    EXPECT_EQ(view().formatTitle.getTypedText().getId(), TextId::format_iso_4406);

    const std::vector<Segment> code = expected_code_text(newest, 0, settings.code_limits);
    expect_code_text(view().codeText, code);
    // The sample limits put the first scale number above its upper limit: red on the display.
    ASSERT_EQ(code[0].colour, kit::Color::rgb(255, 115, 115));
    EXPECT_TRUE(shows(view().codeText.getAbsoluteRect(), code[0].colour));

    // Detail mode 2 at start: the curve, no count table.
    EXPECT_TRUE(view().graph.isVisible());
    EXPECT_FALSE(view().graph.isBarMode());
    EXPECT_FALSE(view().detailedCounts.isVisible());

    EXPECT_EQ(view().historyList.getNumberOfItems(), 64);
    EXPECT_EQ(model().history_indices()[0], 63);
    EXPECT_FALSE(view().historyPanel.isVisible());
    EXPECT_FALSE(view().simulationMark.isVisible());
    EXPECT_FALSE(view().simulationMarkTop.isVisible());
    EXPECT_FALSE(view().keyboard.isVisible());

    // Readings are blank for a result whose status bit 0 is clear, so the number checks below
    // depend on this bit being set.
    ASSERT_NE(newest.status & 1u, 0u);
    // The integer division drops the hundredths: 4599 would show as 45.
    const std::string rh = std::to_string(newest.rh_x100 / 100);
    EXPECT_EQ(text_of(view().humidityBuffer), std::u16string(rh.begin(), rh.end()));
    const std::string t = std::to_string(newest.temperature_x100 / 100);
    EXPECT_EQ(text_of(view().temperatureBuffer), std::u16string(t.begin(), t.end()));
    EXPECT_TRUE(view().humidityText.isVisible());
    EXPECT_TRUE(view().printButton.isVisible());  // the simulated instrument has a printer
}

TEST_F(MainScreen, ReadingsFollowTheCurrentResultWithTheSharedRoundingAndNothingWithoutAValue)
{
    struct Case {
        int32_t temperature_x100, rh_x100;
        bool fahrenheit;
        uint32_t status;
        const char16_t* temperature;
        const char16_t* humidity;
    };
    // Celsius and humidity drop their fraction towards zero: 25.49 gives 25, 45.99 gives 45 and
    // -3.50 gives -3. Fahrenheit is rounded after the conversion: 25.49 * 1.8 + 32 = 77.88 gives
    // 78. A humidity of 0 is a value and shows, whereas 0x8000 marks a missing one and leaves the
    // text empty.
    const Case cases[] = {
        {2549, 4599, false, 1, u"25", u"45"}, {2549, 4599, true, 1, u"78", u"45"},
        {-350, 0, false, 1, u"-3", u"0"},     {-2000, 0, true, 1, u"-4", u"0"},
        {0x8000, 0x8000, false, 1, u"", u""}, {2549, 4599, false, 0, u"", u""},  // a result not valid for display
    };
    for (const Case& c : cases) {
        state.current_result.temperature_x100 = c.temperature_x100;
        state.current_result.rh_x100 = c.rh_x100;
        state.current_result.status = c.status;
        // Changes the Fahrenheit bit alone and keeps the other display flags as they were.
        settings.display_flags = c.fahrenheit ? (settings.display_flags | display_fahrenheit)
                                              : (settings.display_flags & ~display_fahrenheit);
        frames(1);
        presenter().notify_rh_changed();
        presenter().notify_temperature_changed();
        EXPECT_EQ(text_of(view().temperatureBuffer), c.temperature) << c.temperature_x100;
        EXPECT_EQ(text_of(view().humidityBuffer), c.humidity) << c.rh_x100;
        // The unit belongs to the typed text and not to the number, so the id must follow the flag
        // even where the reading is empty.
        EXPECT_EQ(view().temperatureText.getTypedText().getId(), c.fahrenheit ? 199 : 138);
    }
    // Limits colour the reading: 45 %RH above an upper limit of 40 %RH is red.
    state.current_result.status = 1;
    state.current_result.rh_x100 = 4599;
    // Limits are in hundredths like the readings, so 4000 is 40 %RH. The other three are switched
    // off, which leaves one limit that can cause the red.
    state.current_result.env_limits = {no_env_limit, no_env_limit, 4000, no_env_limit};
    presenter().notify_rh_changed();
    EXPECT_EQ(view().humidityText.getColor(), kit::Color::rgb(255, 96, 96));
    // The limit is still set, but a missing value must not be compared with it: 0x8000 is 32768
    // and would count as far too high. The text turns grey instead.
    state.current_result.rh_x100 = 0x8000;
    presenter().notify_rh_changed();
    EXPECT_EQ(view().humidityText.getColor(), kit::Color::rgb(128, 128, 128));
}

TEST_F(MainScreen, TouchesOnTheReadingsToggleTheUnitsOncePerTouch)
{
    // Starts from bar and Celsius, so that one toggle gives a known result. A touch handled twice
    // would land on the starting unit again and fail the checks.
    settings.display_flags &= ~(display_fahrenheit | display_psi);
    state.pressure_bar = 10.0f;
    frames(1);
    EXPECT_EQ(text_of(view().pressureBuffer), u"10 Bar");
    tap(view().pressureContainer);
    frames(1);
    EXPECT_EQ(settings.display_flags & display_psi, display_psi);
    // 10 bar are 145.04 psi.
    EXPECT_EQ(text_of(view().pressureBuffer), u"145 psi");
    tap(view().temperatureContainer);
    frames(1);
    EXPECT_EQ(settings.display_flags & display_fahrenheit, display_fahrenheit);
    EXPECT_EQ(view().temperatureText.getTypedText().getId(), TextId::fahrenheit_value);
    tap(view().temperatureContainer);
    frames(1);
    EXPECT_EQ(settings.display_flags & display_fahrenheit, 0u);

    // Pressure icons: the switch pictures follow the switch while it is in use.
    state.pressure_switch = 0;
    // A reading this far below zero counts as no value, so the text is empty while the switch
    // picture still shows.
    state.pressure_bar = -6.0f;
    frames(1);
    EXPECT_EQ(text_of(view().pressureBuffer), u"");
    EXPECT_TRUE(view().switchOpenIcon.isVisible());
    EXPECT_FALSE(view().switchClosedIcon.isVisible());
    settings.hw_options &= ~hw_pressure_switch;
    frames(1);
    EXPECT_FALSE(view().pressureIcon.isVisible());
    EXPECT_FALSE(view().switchOpenIcon.isVisible());
}

TEST_F(MainScreen, TheProgressBarNeverLeavesTheStartButton)
{
    // The bar may use the button's width less 6 pixels, and this is its length at 1000 permille.
    const int16_t inner = int16_t(view().startButton.getWidth() - 6);
    struct Case {
        int32_t permille;
        int16_t width;
    };
    // Progress outside 0 to 1000 is clamped before it becomes a width: 1500 gives the full bar and
    // -20 an empty one, never a bar beyond the button or a negative width.
    const Case cases[] = {{500, int16_t(inner / 2)}, {1000, inner}, {1500, inner}, {-20, 0}, {0, 0}};
    for (const Case& c : cases) {
        state.progress_permille = c.permille;
        frames(1);
        EXPECT_EQ(view().progressBar.getWidth(), c.width) << c.permille;
    }
}

TEST_F(MainScreen, StartRunsATestWhoseResultAppearsWithItsCodesAndFirstInTheHistory)
{
    // The start button stops a running test, so the device has to be idle for the press below to
    // start one.
    make_idle();
    EXPECT_EQ(view().startButton.getLabelText().getId(), TextId::activity_start);
    EXPECT_EQ(view().startButton.getLabelColor(), kit::Color::rgb(0, 255, 0));
    settings.test_type = test_online;
    frames(1);

    tap(view().startButton);
    EXPECT_EQ(state.activity, activity_sampling);
    EXPECT_EQ(view().startButton.getLabelText().getId(), TextId::activity_sampling);
    EXPECT_EQ(view().startButton.getLabelColor(), kit::Color::rgb(255, 0, 0));
    EXPECT_FALSE(view().flushButton.isTouchable());
    frames(50);
    EXPECT_GT(view().progressBar.getWidth(), 0);

    // Together with the 50 frames above this is long enough for the simulated test to finish and
    // store its result: 64 sample records plus one, whose index 64 then stands in the top row.
    frames(60);
    ASSERT_EQ(result_history.size(), 65u);
    expect_code_text(view().codeText, expected_code_text(result_history.back(), 0, settings.code_limits));
    EXPECT_EQ(view().historyList.getNumberOfItems(), 65);
    EXPECT_EQ(view().historyListItems[0].shownIndex(), 64);

    // A press while busy stops the test.
    tap(view().startButton);
    EXPECT_EQ(state.activity, activity_idle);
    EXPECT_EQ(device_command, command_stop_test);
}

TEST_F(MainScreen, ManualFlushGoesOnAndOffButNotInABottleTest)
{
    // The flush button takes no touches while a test is sampling, so the device is made idle
    // first.
    make_idle();
    settings.test_type = test_online;
    frames(1);
    tap(view().flushButton);
    frames(1);
    EXPECT_NE(state.status & status_manual_flush, 0u);
    EXPECT_EQ(view().flushButton.getLabelText().getId(), TextId::activity_flushing);
    EXPECT_EQ(view().flushButton.getLabelColor(), kit::Color::rgb(255, 0, 0));
    tap(view().flushButton);
    frames(1);
    EXPECT_EQ(state.status & status_manual_flush, 0u);
    EXPECT_EQ(view().flushButton.getLabelText().getId(), TextId::manual_flush);
    EXPECT_EQ(view().flushButton.getLabelColor(), kit::Color::rgb(255, 255, 0));

    settings.test_type = test_bottle;
    frames(1);
    // Switching to the bottle type opens the notice in this same dialog. It is hidden here so that
    // the dialog seen below must have been opened by the flush button; the text ids, 357 against
    // 358 for the notice, tell them apart.
    view().infoDialog.hide();  // the once-only bottle notice
    device_command = command_none;
    tap(view().flushButton);
    EXPECT_EQ(device_command, command_none);
    EXPECT_EQ(state.status & status_manual_flush, 0u);
    EXPECT_TRUE(view().infoDialog.isVisible());
    EXPECT_EQ(view().infoDialog.text(), 357);
}

TEST_F(MainScreen, OnePressOnTheGraphCountsOrAreaCyclesTheDetailModeOnce)
{
    // One press and the mode it must lead to. Which mode follows depends on the format too: from
    // mode 1, formats 0 and 7 go on to 2, while format 1 goes straight back to 0.
    struct Case {
        int32_t format, mode;
        const char* where;  // "graph", "counts" or "area"
        int32_t next;
    };
    const Case cases[] = {
        {0, 1, "graph", 2}, {1, 1, "graph", 0},  {7, 1, "graph", 2},
        {0, 2, "graph", 0}, {0, 0, "counts", 1}, {1, 0, "area", 1},
    };
    for (const Case& c : cases) {
        settings.reporting_format = c.format;
        settings.detail_mode = c.mode;
        frames(1);
        // The settings were written directly; this makes the detail display take up the new format
        // and mode before it is pressed.
        presenter().notify_result();
        const kit::Rect area = view().detailContainer.getAbsoluteRect();
        if (std::string(c.where) == "graph") {
            ASSERT_TRUE(view().graph.isVisible());
            tap(int16_t(area.x + 300), int16_t(area.y + 150));
        } else if (std::string(c.where) == "counts") {
            ASSERT_TRUE(view().detailedCounts.isVisible());
            // The table lies in the area that takes presses as well. Were both to handle the
            // press, format 0 would go from mode 0 past 1 to 2.
            tap(view().detailedCounts);
        } else {
            tap(int16_t(area.x + 500), int16_t(area.y + 20));  // beside the table
        }
        EXPECT_EQ(settings.detail_mode, c.next) << c.format << " " << c.mode << " " << c.where;
        // Mode 0 is the count table and the other modes are drawn by the graph, so exactly one of
        // the two is visible.
        EXPECT_EQ(view().detailedCounts.isVisible(), c.next == 0);
        EXPECT_EQ(view().graph.isVisible(), c.next != 0);
    }
}

TEST_F(MainScreen, TheFormatChooserSwitchesTheResultToNasAndBack)
{
    tap(view().formatTitle);
    ASSERT_TRUE(view().formatChooser.isVisible());
    const kit::Drawable* nas = find(view().formatChooser, "radioNas1638");
    // Asserted because the pointer is dereferenced next; a renamed radio button then fails here by
    // name.
    ASSERT_NE(nas, nullptr);
    tap(*nas);
    frames(1);
    EXPECT_EQ(settings.reporting_format, 1);
    EXPECT_EQ(view().formatTitle.getTypedText().getId(), TextId::format_nas_1638);
    EXPECT_EQ(view().detailedCounts.getFormat(), 1);
    expect_code_text(view().codeText, expected_code_text(state.current_result, 1, settings.code_limits));

    // The chooser stays open after a choice, so the other format can be tapped without opening it
    // again.
    tap(*find(view().formatChooser, "radioIso4406"));
    frames(1);
    EXPECT_EQ(settings.reporting_format, 0);
    EXPECT_EQ(view().formatTitle.getTypedText().getId(), TextId::format_iso_4406);
    expect_code_text(view().codeText, expected_code_text(state.current_result, 0, settings.code_limits));
}

TEST_F(MainScreen, TheTestTypeTextOpensItsChooserAndTheTypeChangesTheTexts)
{
    tap(view().testTypeText);
    EXPECT_TRUE(view().testTypeChooser.isVisible());
    EXPECT_EQ(view().testTypeChooser.selected(), settings.test_type);
    // Selects through the chooser's own method, not by touch. The choice closes this chooser by
    // itself, unlike the format chooser.
    view().testTypeChooser.select_type(test_online);
    frames(1);
    EXPECT_EQ(settings.test_type, test_online);
    EXPECT_EQ(view().testTypeText.getTypedText().getId(), TextId::start_online_test);
    EXPECT_FALSE(view().testTypeChooser.isVisible());
}

TEST_F(MainScreen, TheLabelIsEnteredOnTheKeyboardAndKeepsAtMostThirtyOneCharacters)
{
    tap(view().labelText);
    ASSERT_TRUE(view().keyboard.isVisible());
    // The keyboard opens with the present label in its buffer, and typed characters are appended
    // to it.
    EXPECT_EQ(text_of(view().keyboard.buffer()), u"QRT9 PC SIMULATOR");
    type(u" 7");
    enter();
    frames(1);
    EXPECT_FALSE(view().keyboard.isVisible());
    EXPECT_EQ(text_of(settings.device_name.data()), u"QRT9 PC SIMULATOR 7");

    tap(view().labelText);
    type(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    enter();
    // The label has 19 characters by now and 26 more make 45. The cut at 31 keeps the letters A to
    // L and leaves element 31 for the terminating zero.
    const std::u16string all = u"QRT9 PC SIMULATOR 7ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    EXPECT_EQ(text_of(settings.device_name.data()), all.substr(0, 31));
    EXPECT_EQ(settings.device_name[31], u'\0');

    // Closing the keyboard changes nothing.
    tap(view().labelText);
    type(u"ZZ");
    heap_->app.handleEditKey(kit::EditKey::Escape);
    EXPECT_FALSE(view().keyboard.isVisible());
    EXPECT_EQ(text_of(settings.device_name.data()), all.substr(0, 31));
}

TEST_F(MainScreen, TheKeyboardRepeatsAHeldKeyOnTheApplicationTick)
{
    tap(view().labelText);
    ASSERT_TRUE(view().keyboard.isVisible());
    const std::size_t before = text_of(view().keyboard.buffer()).size();
    // A key of the top letter row, held for a second.
    hal_.press(60, 250);
    frames(50);
    hal_.release();
    // The press itself gives one character. Asking for more than two on top of the old length
    // needs at least two repeats within the 50 frames.
    EXPECT_GT(text_of(view().keyboard.buffer()).size(), before + 2);
}

TEST_F(MainScreen, TheBottleNoticeShowsOncePerRun)
{
    settings.test_type = test_bottle;
    frames(1);
    EXPECT_TRUE(view().infoDialog.isVisible());
    EXPECT_EQ(view().infoDialog.text(), 358);
    // The mark is kept in the model and not in the view, so it outlasts the rebuilt screen further
    // down, whose dialog is new.
    EXPECT_TRUE(model().bottle_notice_shown());
    view().infoDialog.hide();

    // Leaves the bottle type and returns, because it is the change to that type that brings up the
    // notice.
    settings.test_type = test_online;
    frames(1);
    settings.test_type = test_bottle;
    frames(1);
    EXPECT_FALSE(view().infoDialog.isVisible());
    rebuild();
    EXPECT_FALSE(view().infoDialog.isVisible());
}

TEST_F(MainScreen, ThePrintButtonFollowsThePrinterOption)
{
    settings.hw_options &= ~hw_printer;
    frames(1);
    EXPECT_FALSE(view().printButton.isVisible());
    settings.hw_options |= hw_printer;
    frames(1);
    EXPECT_TRUE(view().printButton.isVisible());
    // The button must send no command to the device, so whatever value device_command has now has
    // to be there after the tap.
    const int32_t before = device_command;
    tap(view().printButton);
    EXPECT_EQ(device_command, before);
}

TEST_F(MainScreen, AnAssertionMessageShowsInItsDialog)
{
    presenter().notify_assert_message("hard fault at 0x0800");
    EXPECT_TRUE(view().assertDialog.isVisible());
    EXPECT_EQ(text_of(view().assertDialog.detail_text()), u"hard fault at 0x0800");
}

}  // namespace
