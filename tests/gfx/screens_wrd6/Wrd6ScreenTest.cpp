// The WRD6 results screen on the whole headless application: the start
// labels of its activities, the sample-port pictogram and the test type, the
// once-only bottle confirmation and flush note, and the count table.
#include "ScreenFixture.h"
#include "screens/wrd6/WRD6Presenter.h"
#include "screens/wrd6/WRD6View.h"
#include "ui/fluid_required.h"
#include "texts/TextIds.h"

namespace {

// The two colours of the start label: green when the device is idle, red for the other activities
// in the table below.
constexpr kit::Color red = kit::Color::rgb(255, 0, 0);
constexpr kit::Color green = kit::Color::rgb(0, 255, 0);

// The tests steer the screen through the global settings, state and device_command, then run
// frames so that the screen and the simulated device react. Setting hw_wrd6 in prepare selects the
// hardware variant that this screen belongs to.
class Wrd6Screen : public ScreenFixture<WRD6View, WRD6Presenter> {
protected:
    void prepare() override { settings.hw_options |= hw_wrd6; }
    void go() override { app().goto_wrd6_screen(); }

    // Brings the device to idle: command 9 stops whatever runs.
    void make_idle()
    {
        device_command = command_stop_test;
        frames(1);
        // The command is cleared by hand and given another frame, so that a later check for
        // command_none cannot trip over a leftover stop.
        device_command = command_none;
        frames(1);
    }
    void tap_named(const kit::Drawable& root, const char* name)
    {
        const kit::Drawable* d = find_named(root, name);
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but
        // carries on after the call.
        ASSERT_NE(d, nullptr) << name;
        tap(*d);
    }
    // Gives the invalid id when the dialog has no such child, so the comparison in the test fails
    // instead of a null pointer being read. The cast relies on "message" being a TextArea.
    kit::TypedTextId dialog_message()
    {
        const kit::Drawable* message = find_named(view().yesNoDialog, "message");
        return message ? static_cast<const kit::TextArea*>(message)->getTypedText().getId() : kit::TYPED_TEXT_INVALID;
    }
};

}  // namespace

// Activities 15 and 18 have labels of their own, while 14 and 16 fall back to the label of no
// activity. The button has to stay touchable throughout, not just when idle.
TEST_F(Wrd6Screen, StartLabelFollowsTheActivityIncludingTheDrainStates)
{
    struct Case {
        int32_t activity;
        kit::TypedTextId label;
        kit::Color colour;
    };
    const Case cases[] = {
        {15, TextId::activity_drain_block, red},
        {18, TextId::activity_stopping, red},
        {14, TextId::activity_none, red},
        {activity_idle, TextId::activity_start, green},
        {activity_sampling, TextId::activity_sampling, red},
        {16, TextId::activity_none, red},
        {activity_none, TextId::activity_none, red},
    };
    for (const Case& c : cases) {
        // The activity is written straight into the state, without a command, so a single frame
        // must be enough for the label to follow.
        state.activity = c.activity;
        frames(1);
        EXPECT_EQ(view().startButton.getLabelText().getId(), c.label) << "activity " << c.activity;
        EXPECT_EQ(view().startButton.getLabelColor(), c.colour) << "activity " << c.activity;
        EXPECT_TRUE(view().startButton.isTouchable());
        EXPECT_TRUE(shows(view().startButton.getAbsoluteRect(), c.colour)) << "activity " << c.activity;
    }
}

TEST_F(Wrd6Screen, SamplePortPressedWhileRunningSwitchesThePortAndStopsTheTest)
{
    make_idle();
    settings.test_type = test_online;
    frames(1);
    tap(view().startButton);
    frames(2);
    ASSERT_NE(state.activity, activity_idle);
    // Busy: the pictogram takes no touches and is faded.
    EXPECT_FALSE(view().samplePortToggle.isTouchable());
    // Only part of the pictogram fades: the port ring takes the busy alpha while the inner tube
    // stays fully opaque.
    EXPECT_EQ(view().samplePortToggle.lowerPortRing.getAlpha(), WRD6View::busy_port_alpha);
    EXPECT_EQ(view().samplePortToggle.tubeInner.getAlpha(), 255);
    // A press that arrives before the pictogram learns of the activity.
    view().samplePortToggle.handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, 100, 100));
    // The press does two things at once: it changes the type from online to bottle and leaves a
    // stop command. That command is still waiting here, and the next frame carries it out and
    // brings the device to idle.
    EXPECT_EQ(settings.test_type, test_bottle);
    EXPECT_EQ(device_command, command_stop_test);
    frames(1);
    EXPECT_EQ(state.activity, activity_idle);
    EXPECT_TRUE(view().samplePortToggle.isTouchable());
    EXPECT_EQ(view().samplePortToggle.lowerPortRing.getAlpha(), 255);
}

TEST_F(Wrd6Screen, SamplePortTouchedWhenIdleSwitchesPortsWithoutACommand)
{
    struct Case {
        int32_t before;
        int32_t after;
    };
    make_idle();
    // Both online types lead to the bottle port, but the way back always gives the single online
    // test. Continuous mode is therefore lost: continuous, then bottle, then plain online.
    for (const Case c :
         {Case{test_online_continuous, test_bottle}, Case{test_bottle, test_online}, Case{test_online, test_bottle}}) {
        settings.test_type = c.before;
        frames(1);
        // Cleared before the tap, so that the check below sees only what the tap itself does.
        device_command = command_none;
        tap(view().samplePortToggle);
        EXPECT_EQ(settings.test_type, c.after);
        EXPECT_EQ(device_command, command_none);
    }
}

TEST_F(Wrd6Screen, TestTypeSetsThePictogramTheVolumesAndTheContinuousToggle)
{
    struct Case {
        int32_t test_type;
        bool bottle;
        bool continuous;
    };
    for (const Case c :
         {Case{test_bottle, true, false}, Case{test_online, false, false}, Case{test_online_continuous, false, true}}) {
        settings.test_type = c.test_type;
        frames(1);
        const sample_port_toggle& p = view().samplePortToggle;
        // Green marks the port in use and grey the other one. The lower ring belongs to the online
        // port and the middle ring to the bottle, so exactly one of them is green.
        EXPECT_EQ(p.lowerPortRingPainter.getColor(),
                  c.bottle ? kit::Color::rgb(184, 184, 184) : kit::Color::rgb(162, 252, 129));
        EXPECT_EQ(p.middlePortRingPainter.getColor(),
                  c.bottle ? kit::Color::rgb(162, 252, 129) : kit::Color::rgb(184, 184, 184));
        EXPECT_EQ(p.onlineTitle.isVisible(), !c.bottle);
        EXPECT_EQ(p.lowerArrow.isVisible(), !c.bottle);
        EXPECT_EQ(p.offlineTitle.isVisible(), c.bottle);
        EXPECT_EQ(p.middleArrow.isVisible(), c.bottle);
        EXPECT_EQ(view().volumesText.isVisible(), c.bottle);
        EXPECT_EQ(view().continuousToggle.isVisible(), !c.bottle);
        EXPECT_EQ(view().continuousToggle.getState(), c.continuous);
    }
    // The toggle switches between single and continuous online tests.
    tap(view().continuousToggle);
    // The last case of the loop left test_online_continuous behind, which is why the first tap
    // leads to the single test and the second back again. Reordering the cases would break these
    // expectations.
    EXPECT_EQ(settings.test_type, test_online);
    EXPECT_FALSE(view().continuousToggle.getState());
    tap(view().continuousToggle);
    EXPECT_EQ(settings.test_type, test_online_continuous);
    EXPECT_TRUE(view().continuousToggle.getState());
}

TEST_F(Wrd6Screen, BottleConfirmationIsAskedForTheFirstBottleTestOfTheRunOnly)
{
    make_idle();
    settings.test_type = test_bottle;
    frames(1);
    tap(view().startButton);
    ASSERT_TRUE(view().yesNoDialog.isVisible());
    EXPECT_EQ(dialog_message(), 7);
    // Adding 0.5 before the cut to int rounds to the nearest millilitre: 24.6 becomes 25 and 24.4
    // becomes 24. This works for volumes that are not negative.
    const int expected = int(fluid_required_ml(settings) + 0.5f);
    EXPECT_EQ(utf8_of(view().yesNoDialog.wildcard()), std::to_string(expected));
    // Asking must not start anything yet; the command slot stays empty until the answer is given.
    EXPECT_EQ(device_command, command_none);
    // "No" closes it; the confirmation is not asked again in this run.
    tap_named(view().yesNoDialog, "noButton");
    EXPECT_FALSE(view().yesNoDialog.isVisible());
    EXPECT_EQ(device_command, command_none);

    // The device takes a start at once.
    tap(view().startButton);
    EXPECT_FALSE(view().yesNoDialog.isVisible());
    EXPECT_EQ(state.activity, activity_sampling);

    // A new screen keeps the answer: it belongs to the run, not the screen.
    make_idle();
    // The device is idle again at this point, so the sampling expected below can only come from
    // the new tap and not from the earlier test.
    app().goto_wrd6_screen();
    frames(1);
    tap(view().startButton);
    EXPECT_FALSE(view().yesNoDialog.isVisible());
    EXPECT_EQ(state.activity, activity_sampling);
}

// Expects the question to appear again, so the answer given in another test must not carry over:
// each test needs a run of its own.
TEST_F(Wrd6Screen, BottleConfirmationYesStartsTheTest)
{
    make_idle();
    settings.test_type = test_bottle;
    frames(1);
    tap(view().startButton);
    ASSERT_TRUE(view().yesNoDialog.isVisible());
    tap_named(view().yesNoDialog, "yesButton");
    EXPECT_FALSE(view().yesNoDialog.isVisible());
    EXPECT_EQ(state.activity, activity_sampling);
}

TEST_F(Wrd6Screen, FlushShowsTheNoteFirstThenStartsAndStopsTheFlush)
{
    make_idle();
    settings.test_type = test_online;
    frames(1);
    tap(view().flushButton);
    ASSERT_TRUE(view().infoDialog.isVisible());
    EXPECT_EQ(view().infoDialog.note(), dialog_info::Note::automatic_flush);
    // A frame passes with the note open to show that the first tap is not kept as a waiting flush
    // request. A second tap, after the note is closed, is what starts the flush.
    frames(1);
    EXPECT_EQ(state.status & status_manual_flush, 0u);
    tap_named(view().infoDialog, "confirmButton");
    ASSERT_FALSE(view().infoDialog.isVisible());

    // The device takes the flush commands (104 on, 103 off) at once.
    tap(view().flushButton);
    EXPECT_FALSE(view().infoDialog.isVisible());
    frames(1);
    ASSERT_NE(state.status & status_manual_flush, 0u);
    // The status bit is set and the command slot is empty again, which shows that the device has
    // taken the command and that the next tap starts from a clean slot.
    EXPECT_EQ(device_command, command_none);
    EXPECT_EQ(view().flushButton.getLabelText().getId(), TextId::activity_flushing);
    tap(view().flushButton);
    frames(1);
    EXPECT_EQ(state.status & status_manual_flush, 0u);
    EXPECT_EQ(device_command, command_none);
}

TEST_F(Wrd6Screen, NewResultShowsTheCountTableAndForcesTheCountDisplay)
{
    // Any mode other than 0 would do here; without it, the forced change to 0 could not be seen.
    settings.detail_mode = 2;
    make_idle();
    settings.test_type = test_online;
    // Starts the test by command, so neither the start button nor its dialog takes part.
    device_command = command_start_test;
    // The limit of 2000 frames keeps a device that never finishes from hanging the test; the
    // assertion after the loop then fails instead.
    for (int i = 0; i < 2000 && !(state.status & status_result_ready); ++i) frames(1);
    ASSERT_NE(state.status & status_result_ready, 0u);
    // One more frame lets the screen take up the result that the loop has just seen in the state.
    frames(1);
    EXPECT_EQ(settings.detail_mode, 0);
    EXPECT_TRUE(view().detailedCounts.isVisible());
    EXPECT_EQ(view().detailedCounts.counts, state.current_result.counts);
    EXPECT_GT(view().codeText.segmentCount(), 0);

    // The row colours come from the shown result's own codes: the device's
    // code record may belong to another result or format.
    settings.code_limits.fill(1);
    // Colours the rows anew under the limits of 1, giving the reference for the comparison below.
    presenter().notify_result();
    const std::array<kit::Color, 8> own = view().detailedCounts.getColours();
    // Zeros lie below the limits of 1, so rows coloured from this record could change now. Equal
    // colours show that the result's own codes were used.
    for (int32_t& c : state.codes.c) c = 0;
    presenter().notify_result();
    EXPECT_EQ(view().detailedCounts.getColours(), own);
}

TEST_F(Wrd6Screen, CodesCountsAndSettingsButtonLeadToTheirScreens)
{
    tap(view().detailedCounts);
    frames(1);
    EXPECT_FALSE(on_this_screen());
    // The first tap has left the screen, so it is opened again before its settings button can be
    // tapped.
    app().goto_wrd6_screen();
    frames(2);
    tap(view().settingsButton);
    frames(1);
    EXPECT_FALSE(on_this_screen());
}
