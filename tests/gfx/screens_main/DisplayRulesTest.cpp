// The display rules that both result screens share: pressure text and icons,
// progress bar, fluid needed and entered, detail modes, start and flush
// labels, history positions, dates and the bottle questions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "model/DeviceSettings.h"
#include "ui/bottle_dialogue.h"
#include "ui/date_text.h"
#include "ui/detail_mode.h"
#include "ui/fluid_required.h"
#include "ui/history_indices.h"
#include "ui/humidity_text.h"
#include "ui/pressure_text.h"
#include "ui/progress_bar.h"
#include "ui/start_label.h"
#include "texts/TextIds.h"

namespace {

// Reads up to the first zero unit, so it can be used only on text that the formatter has
// terminated.
std::u16string text_of(const char16_t* t) { return std::u16string(t); }

// The bound is tested on the exact value before rounding: 1.99 gives "<2 Bar" although it would
// round to 2. Below -5 there is no text, while -5.0 itself still gives the bound.
TEST(PressureText, BelowTwoBarIsShownAsABoundAndBelowMinusFiveAsNothing)
{
    struct Case {
        float bar;
        bool psi;
        const char16_t* text;
    };
    // 2.5 becoming 3 shows halves rounded away from zero, since rounding to even would give 2. In
    // psi the bound reads 30, and 10 bar is about 145 psi. NaN gives no text, and values too large
    // for an int32_t stop at 2147483647.
    const Case cases[] = {
        {2.0f, false, u"2 Bar"},
        {1.99f, false, u"<2 Bar"},
        {-5.0f, false, u"<2 Bar"},
        {-5.01f, false, u""},
        {1.0f, true, u"<30 psi"},
        {10.0f, true, u"145 psi"},
        {123.4f, false, u"123 Bar"},
        {2.5f, false, u"3 Bar"},
        {std::numeric_limits<float>::quiet_NaN(), false, u""},
        {std::numeric_limits<float>::infinity(), false, u"2147483647 Bar"},
        {1e30f, true, u"2147483647 psi"},
    };
    for (const Case& c : cases) {
        char16_t text[16];
        // The buffer starts with a character in it, so an empty result proves that the terminator
        // was written.
        text[0] = u'x';
        const bool shown = format_pressure(text, 16, c.bar, c.psi);
        EXPECT_EQ(text_of(text), c.text) << c.bar << (c.psi ? " psi" : " bar");
        // The return value must agree with the text: true exactly when there is something to show.
        EXPECT_EQ(shown, c.text[0] != 0) << c.bar;
    }
}

TEST(PressureText, ATextLongerThanItsBufferIsCutAndTerminated)
{
    // Five units leave room for four characters and the terminator, so the unit of "1234 Bar" is
    // cut off.
    char16_t text[5];
    format_pressure(text, 5, 1234.0f, false);
    EXPECT_EQ(text_of(text), u"1234");
}

TEST(PressureIcons, TheGaugeShowsWithATextOrTheSwitchAndTheSwitchPicturesFollowItsPosition)
{
    struct Case {
        bool text, in_use, closed;
        PressureIcons icons;
    };
    // The first two rows pass closed as true while the switch is not in use, and neither switch
    // picture may show then. With the switch in use exactly one of the two shows, and the gauge
    // shows even without a text.
    const Case cases[] = {
        {false, false, true, {false, false, false}},
        {true, false, true, {true, false, false}},
        {false, true, true, {true, true, false}},
        {true, true, false, {true, false, true}},
    };
    for (const Case& c : cases) {
        const PressureIcons i = pressure_icons(c.text, c.in_use, c.closed);
        EXPECT_EQ(i.pressure, c.icons.pressure);
        EXPECT_EQ(i.switch_closed, c.icons.switch_closed);
        EXPECT_EQ(i.switch_open, c.icons.switch_open);
    }
}

TEST(ProgressBar, TheWidthStaysWithinTheButtonForAnyProgress)
{
    struct Case {
        int16_t button;
        int32_t permille;
        int16_t width;
    };
    // The full width is the button's less 6, so 230 gives 224 and 500 permille gives 224 * 500 /
    // 1000 = 112. Progress is held to 0 to 1000, which covers both int32_t extremes. A button of 4
    // would leave a negative width and gives 0.
    const Case cases[] = {
        {230, 0, 0},           {230, 500, 112}, {230, 1000, 224},    {230, 1001, 224}, {230, 5000, 224},
        {230, INT32_MAX, 224}, {230, -1, 0},    {230, INT32_MIN, 0}, {4, 1000, 0},     {0, 500, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progress_bar_width(c.button, c.permille), c.width) << c.button << " " << c.permille;
    }
}

TEST(FluidRequired, ABottleTestNeedsItsSampleOnceOrTwiceAndTheFlush)
{
    struct Case {
        int32_t test_type;
        uint32_t ui_flags;
        int32_t bottle_ml;
        float required;
    };
    // The sample is 40 ml and the flush 30 ml. A second sample needs both the verification flag
    // and a bottle of at least 500 ml: 499 gives 70, 500 gives 110. The manual sample flag leaves
    // just one sample with no flush, even with verification set, and the online tests need the
    // sample alone.
    const Case cases[] = {
        {test_bottle, 0, 100, 40.0f + 30.0f},
        {test_bottle, ui_verification_test, 499, 40.0f + 30.0f},
        {test_bottle, ui_verification_test, 500, 2 * 40.0f + 30.0f},
        {test_bottle, 0, 500, 40.0f + 30.0f},
        {test_bottle, ui_manual_bottle_sample | ui_verification_test, 500, 40.0f},
        {test_online, ui_verification_test, 500, 40.0f},
        {test_online_continuous, 0, 0, 40.0f},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case, so no flag or volume carries over from the one before.
        DeviceSettings s;
        s.test_type = c.test_type;
        s.ui_flags = c.ui_flags;
        s.bottle_size_ml = c.bottle_ml;
        s.sample_volume_ml = 40;
        s.flush_volume_ml = 30;
        EXPECT_FLOAT_EQ(fluid_required_ml(s), c.required) << c.test_type << " " << c.ui_flags << " " << c.bottle_ml;
    }
}

TEST(FluidRequired, TheTypedAmountIsLimitedToFortyToOneHundredMillilitres)
{
    struct Case {
        const char16_t* typed;
        int32_t ml;
    };
    // Text with no number counts as too little and gives 40, while "60ml" is read up to its
    // letters. 4294967306 is 2^32 + 10; wrapped to 32 bits it would be 10 and end at 40, so the
    // expected 100 shows that large entries are limited and not wrapped.
    const Case cases[] = {
        {u"250", 100}, {u"abc", 40},  {u"12345678901234567890", 100}, {u"4294967306", 100}, {u"75", 75}, {u"39", 40},
        {u"", 40},     {u"60ml", 60},
    };
    for (const Case& c : cases) EXPECT_EQ(typed_fluid_ml(c.typed), c.ml) << std::string(c.typed, c.typed + 2);
}

// Formats 0 and 7 cycle through 0, 1, 2 and back to 0, while formats 1 and 9 go from 1 straight
// back to 0.
TEST(DetailMode, PressesCycleCountsBarsAndTheCurveOnlyWhereTheFormatHasOne)
{
    struct Case {
        int32_t mode, format, next;
        bool curve;  // of `mode` in `format`
    };
    // Mode 2 with format 1 can be left over from another format: no curve is drawn and the next
    // press goes to 0. Modes outside the cycle, 7 and -1, also lead to 0.
    const Case cases[] = {
        {0, 0, 1, false}, {1, 0, 2, false}, {2, 0, 0, true},  {1, 7, 2, false}, {2, 7, 0, true},   {1, 1, 0, false},
        {0, 1, 1, false}, {2, 1, 0, false}, {1, 9, 0, false}, {7, 0, 0, false}, {-1, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_detail_mode(c.mode, c.format), c.next) << c.mode << " " << c.format;
        EXPECT_EQ(detail_shows_curve(c.mode, c.format), c.curve) << c.mode << " " << c.format;
    }
}

TEST(StartLabel, EachActivityHasItsLabelAndOnlyIdleIsGreen)
{
    const kit::Color red = kit::Color::rgb(255, 0, 0);
    struct Case {
        int32_t activity;
        bool drain;
        kit::TypedTextId text;
        kit::Color colour;
    };
    // Some activities share a label, such as 5 and 13 for sampling. The drain flag matters for 15,
    // which has no label without it and the drain block label with it. Activities without a label
    // of their own fall back to activity_none in red.
    const Case cases[] = {
        {1, false, TextId::activity_start, kit::Color::rgb(0, 255, 0)},
        {2, false, TextId::activity_flushing, red},
        {10, false, TextId::activity_flushing, red},
        {3, false, TextId::activity_homing, red},
        {4, false, TextId::activity_starting, red},
        {5, false, TextId::activity_sampling, red},
        {13, false, TextId::activity_sampling, red},
        {6, false, TextId::activity_emptying, red},
        {11, false, TextId::activity_emptying, red},
        {7, false, TextId::activity_waiting, red},
        {8, false, TextId::activity_low_pressure, red},
        {12, false, TextId::activity_pump_jam, red},
        {0, false, TextId::activity_none, red},
        {9, false, TextId::activity_none, red},
        {-3, false, TextId::activity_none, red},
        {15, false, TextId::activity_none, red},
        {15, true, TextId::activity_drain_block, red},
        {18, true, TextId::activity_stopping, red},
        {14, true, TextId::activity_none, red},
    };
    for (const Case& c : cases) {
        const ButtonLabel l = start_label(c.activity, c.drain);
        EXPECT_EQ(l.text, c.text) << c.activity;
        EXPECT_EQ(l.colour, c.colour) << c.activity;
    }
}

TEST(FlushButton, IdleIsTouchableBusyIsBlackAndABottleTestOverridesBoth)
{
    const kit::Color black = kit::Color::rgb(0, 0, 0);
    struct Case {
        int32_t activity;
        uint32_t status;
        bool bottle;
        FlushButtonLook look;
    };
    // Bit 12 of the status changes the text from 170 to 115, and when idle also the colour from
    // yellow to red. A busy device makes the button black and untouchable. A bottle test gives
    // text 170 in black and touchable, whatever the activity and the bit say.
    const Case cases[] = {
        {1, 0, false, {170, kit::Color::rgb(255, 255, 0), true}},
        {1, 1u << 12, false, {115, kit::Color::rgb(255, 0, 0), true}},
        {5, 0, false, {170, black, false}},
        {5, 1u << 12, false, {115, black, false}},
        {5, 1u << 12, true, {170, black, true}},
        {1, 0, true, {170, black, true}},
    };
    for (const Case& c : cases) {
        const FlushButtonLook l = flush_button_look(c.activity, c.status, c.bottle);
        EXPECT_EQ(l.text, c.look.text) << c.activity << " " << c.status;
        EXPECT_EQ(l.colour, c.look.colour) << c.activity << " " << c.status;
        EXPECT_EQ(l.touchable, c.look.touchable) << c.activity << " " << c.status;
    }
}

TEST(TestTypeAndFormatTexts, UnknownValuesFallBackToTheFirstText)
{
    // The ids follow the value from a base of 196 for test types and 152 for formats. A value past
    // the end or below zero gives the base, so the result is a valid text even for a damaged
    // setting.
    EXPECT_EQ(test_type_text(0), 196);
    EXPECT_EQ(test_type_text(1), 197);
    EXPECT_EQ(test_type_text(2), 198);
    EXPECT_EQ(test_type_text(3), 196);
    EXPECT_EQ(format_name_text(1), 153);
    EXPECT_EQ(format_name_text(9), 161);
    EXPECT_EQ(format_name_text(10), 152);
    EXPECT_EQ(format_name_text(-1), 152);
}

TEST(HistoryIndices, TheNewestComeFirstAndAtMostTheListsRoom)
{
    std::array<int32_t, 200> list{};
    // The result is the number of positions filled, held to the list's 200. With 250 results the
    // list runs from 249 down to 249 - 199 = 50, and the oldest 50 are left out.
    EXPECT_EQ(fill_history_indices(list, 250), 200);
    EXPECT_EQ(list[0], 249);
    EXPECT_EQ(list[199], 50);
    EXPECT_EQ(fill_history_indices(list, 3), 3);
    // Only the first three positions count after this call; the returned 3 is what tells a caller
    // where to stop.
    EXPECT_EQ((std::array<int32_t, 3>{list[0], list[1], list[2]}), (std::array<int32_t, 3>{2, 1, 0}));
    EXPECT_EQ(fill_history_indices(list, 0), 0);
}

TEST(HistoryIndices, PositionsOutsideTheListOrEntriesOutsideTheHistoryAreNoResult)
{
    std::array<int32_t, 200> list{};
    fill_history_indices(list, 250);
    struct Case {
        int32_t count, position;
        std::size_t history;
        int32_t entry;
    };
    // Three limits apply: the position must be below the count, within the list, and the entry
    // found must be below the history's size. Entry 249 is valid for 250 results but gives -1 for
    // 249, as can happen when the history shrinks after the list was filled.
    const Case cases[] = {
        {200, 0, 250, 249}, {200, 199, 250, 50}, {200, 200, 250, -1},
        {200, -1, 250, -1}, {300, 200, 250, -1},  // a count beyond the list never reads past it
        {200, 0, 249, -1},                        // the entry is not a stored result
        {0, 0, 250, -1},    {-5, 0, 250, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(history_entry(list, c.count, c.position, c.history), c.entry) << c.count << " " << c.position;
    }
    // A negative entry inside the list must also give -1 and not be passed on as an index.
    list[3] = -7;
    EXPECT_EQ(history_entry(list, 200, 3, 250), -1);
}

TEST(DateText, LocalDateAndTimeWithZeroPaddedFields)
{
    struct Case {
        int32_t time, offset;
        const char16_t* text;
    };
    // The offset is in seconds and is added before the fields are split: 3600 moves the hour from
    // 15 to 16, and one second carries 1704067199 over into the new year.
    const Case cases[] = {
        {1544543112, 0, u"2018-12-11 15:45:12"},
        {1544543112, 3600, u"2018-12-11 16:45:12"},
        {0, 0, u"1970-01-01 00:00:00"},
        {1704067199, 1, u"2024-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        char16_t text[24];
        format_date_time(text, 24, c.time, c.offset);
        EXPECT_EQ(text_of(text), c.text) << c.time;
    }
    // Eight units hold seven characters and the terminator, so the date is cut after the month.
    char16_t short_text[8];
    format_date_time(short_text, 8, 0, 0);
    EXPECT_EQ(text_of(short_text), u"1970-01");
}

TEST(HumidityText, WholePercentTowardZeroAndNothingWithoutAReading)
{
    struct Case {
        int32_t rh;
        const char16_t* text;
    };
    // Readings are in hundredths of a percent and the fraction is dropped: 4599 gives 45, and -150
    // gives -1 where rounding down would give -2. 0x8000 arrives as the positive number 32768 and
    // stands for no reading.
    const Case cases[] = {{4599, u"45"}, {100, u"1"}, {99, u"0"}, {-150, u"-1"}, {0x8000, u""}};
    for (const Case& c : cases) {
        char16_t text[10];
        format_humidity(text, 10, c.rh);
        EXPECT_EQ(text_of(text), c.text) << c.rh;
    }
}

// A step gives a message and the step that a "yes" leads to, so the test follows `next` instead of
// counting upwards. The run skips step 2, the custom-amount message 356, and that step rejoins it
// at 3.
TEST(BottleDialogue, YesLeadsThroughTheQuestionsAndNoAsksForFluidOnlyBelowOneHundredMillilitres)
{
    // The messages in the order a run of "yes" answers shows them, from step 0.
    const kit::TypedTextId expected[] = {345, 351, 352, 353, 354};
    int32_t step = 0;
    for (kit::TypedTextId id : expected) {
        const BottleStep s = bottle_step(step);
        EXPECT_EQ(s.message, id) << "step " << step;
        step = s.next;
    }
    // Step 6 ends the run. It has no message, just like steps outside the table.
    EXPECT_EQ(step, 6);
    EXPECT_EQ(bottle_step(6).message, kit::TYPED_TEXT_INVALID);
    EXPECT_EQ(bottle_step(2).message, 356);
    EXPECT_EQ(bottle_step(2).next, 3);
    EXPECT_EQ(bottle_step(-1).message, kit::TYPED_TEXT_INVALID);
    EXPECT_EQ(bottle_step(99).message, kit::TYPED_TEXT_INVALID);

    // The comparison is strict: 99.9 ml leads to step 2, and exactly 100 ml ends the dialogue with
    // -1. From the other steps tested, a "no" ends it even when little fluid is needed.
    EXPECT_EQ(bottle_step_after_no(1, 99.9f), 2);
    EXPECT_EQ(bottle_step_after_no(1, 100.0f), -1);
    EXPECT_EQ(bottle_step_after_no(3, 50.0f), -1);
    EXPECT_EQ(bottle_step_after_no(0, 50.0f), -1);
}

}  // namespace
