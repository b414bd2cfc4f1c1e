// The bottle test's start: the confirmation dialogue and the entry of the
// fluid at hand.
#include "MainScreenFixture.h"

namespace {

// Starts each test idle, with the bottle test selected and no dialogue open. The helpers answer
// the dialogue through its own buttons and read the message as a text id, so the checks do not
// depend on the language.
class MainBottle : public MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        // The command is left in place for one frame so that the device can act on it, then
        // cleared by hand. The test type is changed only after that.
        device_command = command_stop_test;
        frames(1);
        device_command = command_none;
        settings.test_type = test_bottle;
        frames(2);
        view().infoDialog.hide();  // the once-only notice
    }
    // The search is limited to this dialogue, and its result is used without a check, so the
    // button name must exist there.
    void yes() { tap(*find(view().yesNoDialog, "yesButton")); }
    void no() { tap(*find(view().yesNoDialog, "noButton")); }
    kit::TypedTextId message() const
    {
        return static_cast<const kit::TextArea*>(find(view().yesNoDialog, "message"))->getTypedText().getId();
    }
    std::u16string number() { return text_of(view().yesNoDialog.wildcard()); }
    // Const because message() is const and needs it. The cast is unchecked and holds only while
    // the main screen is current.
    MainView& view() const { return *static_cast<MainView*>(heap_->app.getCurrentScreen()); }
};

TEST_F(MainBottle, FiveMoreYesAnswersStartExactlyOneTest)
{
    // The simulated instrument's 100 ml bottle: a 40 ml sample and a 30 ml flush.
    ASSERT_EQ(settings.sample_volume_ml, 40);
    tap(view().startButton);
    ASSERT_TRUE(view().yesNoDialog.isVisible());
    EXPECT_EQ(message(), 345);
    // 40 ml of sample and 30 ml of flush.
    EXPECT_EQ(number(), u"70");
    const kit::TypedTextId questions[] = {351, 352, 353, 354};
    for (kit::TypedTextId q : questions) {
        yes();
        EXPECT_EQ(message(), q);
        // No answer before the last may start the device, so it has to be idle after each of these
        // four.
        EXPECT_EQ(state.activity, activity_idle);
        EXPECT_TRUE(view().yesNoDialog.isVisible());
    }
    yes();
    EXPECT_FALSE(view().yesNoDialog.isVisible());
    // The step goes back to 0, so the next press of start begins with the first question again.
    EXPECT_EQ(view().bottleStep(), 0);
    EXPECT_EQ(state.activity, activity_sampling);
    frames(20);
    // After more frames no command is pending, so nothing is left that could start a second test.
    EXPECT_EQ(device_command, command_none);
}

TEST_F(MainBottle, NoEndsTheDialogueExceptForTheFluidQuestionBelowOneHundredMillilitres)
{
    tap(view().startButton);
    yes();  // flushed?
    // This "no" answers the second question, not the one about fluid, so no keyboard opens.
    no();   // agitated? no
    EXPECT_FALSE(view().yesNoDialog.isVisible());
    EXPECT_FALSE(view().keyboard.isVisible());
    EXPECT_EQ(view().bottleStep(), 0);

    // Exactly 100 ml needed: no is no.
    settings.ui_flags |= ui_manual_bottle_sample;
    // The manual sample flag leaves out the flush, so the sample alone makes up the 100 ml.
    settings.sample_volume_ml = 100;
    frames(1);
    tap(view().startButton);
    EXPECT_EQ(number(), u"100");
    no();
    EXPECT_FALSE(view().yesNoDialog.isVisible());
    EXPECT_FALSE(view().keyboard.isVisible());
    frames(5);
    EXPECT_EQ(state.activity, activity_idle);
}

TEST_F(MainBottle, TheFluidAtHandIsEnteredLimitedAndRestartsTheDialogue)
{
    struct Case {
        const char16_t* typed;
        int32_t ml;
    };
    const Case cases[] = {{u"250", 100}, {u"abc", 40}, {u"12345678901234567890", 100}, {u"85", 85}};
    for (const Case& c : cases) {
        settings.custom_fluid_ml = 50;
        tap(view().startButton);
        // The previous round left this at 1, so it must have been cleared by the time the dialogue
        // is open again.
        ASSERT_EQ(settings.custom_fluid_set, 0);
        no();  // not enough fluid
        ASSERT_TRUE(view().keyboard.isVisible());
        EXPECT_EQ(text_of(view().keyboard.buffer()), u"50");
        EXPECT_EQ(message(), 356);
        EXPECT_EQ(settings.custom_fluid_set, 0);  // nothing is entered yet

        // Two backspaces remove the preset "50"; otherwise the typed text would be added to it.
        for (int i = 0; i < 2; ++i) heap_->app.handleEditKey(kit::EditKey::Backspace);
        type(c.typed);
        enter();
        EXPECT_FALSE(view().keyboard.isVisible());
        EXPECT_EQ(settings.custom_fluid_ml, c.ml) << std::string(c.typed, c.typed + 3);
        EXPECT_EQ(settings.custom_fluid_set, 1);
        EXPECT_TRUE(view().yesNoDialog.isVisible());
        EXPECT_EQ(message(), 345);
        const std::string ml = std::to_string(c.ml);
        // The amount is shown at once, before a frame has run, while the sample volume is checked
        // only after one.
        EXPECT_EQ(number(), std::u16string(ml.begin(), ml.end()));
        frames(1);
        // The entered amount includes the 30 ml flush: 85 leaves a sample of 55, and the lower
        // limit of 40 leaves 10.
        EXPECT_EQ(settings.sample_volume_ml, c.ml - 30);  // the Model follows the entered amount
        yes();
        // A "no" to the second question closes the dialogue, which leaves the screen ready for the
        // next case.
        no();
        EXPECT_FALSE(view().yesNoDialog.isVisible());
    }
}

TEST_F(MainBottle, ClosingTheKeyboardWithoutAnEntryChangesNoVolume)
{
    tap(view().startButton);
    no();
    ASSERT_TRUE(view().keyboard.isVisible());
    heap_->app.handleEditKey(kit::EditKey::Escape);
    frames(2);
    EXPECT_FALSE(view().keyboard.isVisible());
    EXPECT_EQ(settings.custom_fluid_set, 0);
    EXPECT_EQ(settings.sample_volume_ml, 40);
    // The dialogue goes on from the custom-amount step.
    EXPECT_EQ(message(), 356);
    // From the custom-amount step a "yes" goes straight to 352, without asking 345 or 351 again.
    yes();
    EXPECT_EQ(message(), 352);
}

TEST_F(MainBottle, DiagnosticsModeStartsAtOnce)
{
    settings.display_flags |= display_diagnostics;
    // A frame runs before the tap so that the application sees the changed flag.
    frames(1);
    tap(view().startButton);
    EXPECT_FALSE(view().yesNoDialog.isVisible());
    EXPECT_EQ(state.activity, activity_sampling);
}

}  // namespace
