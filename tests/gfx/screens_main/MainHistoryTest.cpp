// The history list and history mode of the main screen.
#include "MainScreenFixture.h"

#include "ui/date_text.h"
#include "texts/TextIds.h"

namespace {

// The tests run against the fixture's sample history of 64 stored results, listed newest first, so
// list position p stands for index 63 - p of result_history.
class MainHistory : public MainScreenFixture {
protected:
    // Taps list row `k` (0 = the top row while the list is not scrolled).
    void tap_row(int k)
    {
        const kit::Rect list = view().historyList.getAbsoluteRect();
        // Rows are 44 pixels high and 22 is half a row, so k = 2 presses 110 pixels below the top
        // of the list, in the middle of the third row.
        tap(int16_t(list.x + 100), int16_t(list.y + 44 * k + 22));
    }
    // Counts the visible row widgets drawn as selected. `shown` gets the index of the last one
    // found and stays untouched when there is none, so callers preset it. Hidden widgets are
    // skipped, whatever alpha they still hold.
    int opaque_rows(int32_t* shown = nullptr)
    {
        int n = 0;
        for (int16_t i = 0; i < MainView::history_rows; ++i) {
            const history_element& row = view().historyListItems[i];
            if (!row.isVisible()) continue;
            if (row.date().getAlpha() == MainView::selected_row_alpha) {
                ++n;
                if (shown) *shown = row.shownIndex();
            }
        }
        return n;
    }
};

TEST_F(MainHistory, PickingARowShowsItsResultDateAndCodesUntilTheCloseButton)
{
    EXPECT_EQ(opaque_rows(), 0);
    tap_row(2);
    const int32_t picked = 61;  // the third newest of 64
    ASSERT_TRUE(presenter().historyMode());
    EXPECT_EQ(model().selected_history_index(), picked);
    EXPECT_EQ(presenter().currentResult(), result_history[picked]);
    EXPECT_TRUE(view().historyPanel.isVisible());

    // The expected text uses the record's own time stamp but the present UTC offset of the
    // settings, since the zone is not taken from the record.
    char16_t date[24];
    format_date_time(date, 24, result_history[picked].timestamp, settings.utc_offset);
    EXPECT_EQ(text_of(view().historyDateBuffer), text_of(date));
    // A stored result keeps its label in plain chars while the widgets hold 16-bit text, hence the
    // widening copy before the comparison.
    const std::string label(result_history[picked].device_name.data());
    EXPECT_EQ(text_of(view().labelText.getWildcard()), std::u16string(label.begin(), label.end()));

    int32_t shown = -1;
    EXPECT_EQ(opaque_rows(&shown), 1);
    EXPECT_EQ(shown, picked);

    // A second pick swaps the record; the panel stays.
    tap_row(0);
    EXPECT_EQ(model().selected_history_index(), 63);
    EXPECT_TRUE(view().historyPanel.isVisible());
    EXPECT_EQ(opaque_rows(&shown), 1);
    EXPECT_EQ(shown, 63);

    tap(view().historyCloseButton);
    frames(1);
    EXPECT_FALSE(presenter().historyMode());
    EXPECT_FALSE(view().historyPanel.isVisible());
    EXPECT_EQ(model().selected_history_index(), Model::no_history_index);
    EXPECT_EQ(opaque_rows(), 0);
    // Leaving history mode has to bring back both live sources: the counts of the device state and
    // the label of the settings, which the stored record had replaced.
    EXPECT_EQ(presenter().currentResult().counts, state.current_result.counts);
    EXPECT_EQ(text_of(view().labelText.getWildcard()), text_of(settings.device_name.data()));
}

TEST_F(MainHistory, PositionsOutsideTheListAreIgnored)
{
    // Valid positions are 0 to 63 here. The values are one below, one past the end, far past it,
    // and the largest int16_t.
    for (int16_t index : {int16_t(-1), int16_t(64), int16_t(200), int16_t(32767)}) {
        presenter().showHistoryItem(index);
        EXPECT_FALSE(presenter().historyMode()) << index;
        EXPECT_EQ(model().selected_history_index(), Model::no_history_index);
    }
}

TEST_F(MainHistory, TheListHoldsTheNewestTwoHundredResults)
{
    while (result_history.size() < 250) result_history.push_back(result_history[result_history.size() % 64]);
    // The vector was filled directly, so the presenter has to be told before its index list and
    // the view take in the new records.
    presenter().notify_result();
    EXPECT_EQ(model().history_index_count(), 200);
    EXPECT_EQ(model().history_indices()[0], 249);
    EXPECT_EQ(view().historyList.getNumberOfItems(), 200);
    presenter().showHistoryItem(200);
    EXPECT_FALSE(presenter().historyMode());
    presenter().showHistoryItem(199);
    // Position 199 is the oldest one listed: 249 - 199 = 50. Records 0 to 49 are still stored but
    // out of reach of the list.
    EXPECT_EQ(model().selected_history_index(), 50);
}

TEST_F(MainHistory, AnEmptyHistoryListsNothing)
{
    result_history.clear();
    presenter().notify_result();
    EXPECT_EQ(view().historyList.getNumberOfItems(), 0);
    for (int16_t i = 0; i < MainView::history_rows; ++i) EXPECT_FALSE(view().historyListItems[i].isVisible());
    // Presses the place where the top row would be; with no record behind it the press must not
    // enter history mode.
    tap_row(0);
    EXPECT_FALSE(presenter().historyMode());
}

TEST_F(MainHistory, InHistoryModeTheChooserChangesTheStoredCopyNotTheSettings)
{
    tap_row(1);
    ASSERT_TRUE(presenter().historyMode());
    tap(view().formatTitle);
    ASSERT_TRUE(view().formatChooser.isVisible());
    tap(*find(view().formatChooser, "radioNas1638"));
    frames(1);
    EXPECT_EQ(model().selected_result().reporting_format, 1);
    EXPECT_EQ(settings.reporting_format, 0);
    EXPECT_EQ(view().formatTitle.getTypedText().getId(), TextId::format_nas_1638);
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    EXPECT_EQ(segments_of(view().codeText).rfind("Class", 0), 0u) << segments_of(view().codeText);
}

TEST_F(MainHistory, ControlsOfLiveModeLeaveHistoryMode)
{
    device_command = command_stop_test;  // idle, so that the flush button takes touches
    frames(1);
    const char* controls[] = {"startButton", "flushButton", "labelText", "testTypeText"};
    for (const char* name : controls) {
        tap_row(0);
        ASSERT_TRUE(presenter().historyMode()) << name;
        // Cleared after history mode is entered, so a command seen below can only come from the
        // tap. The first touch on a live control just leaves history mode: it starts no test, no
        // flush, and opens neither keyboard nor chooser.
        device_command = command_none;
        const kit::Drawable* d = find(view().getRootContainer(), name);
        ASSERT_NE(d, nullptr) << name;
        tap(*d);
        frames(1);
        EXPECT_FALSE(presenter().historyMode()) << name;
        EXPECT_EQ(device_command, command_none) << name;
        EXPECT_FALSE(view().keyboard.isVisible()) << name;
        EXPECT_FALSE(view().testTypeChooser.isVisible()) << name;
    }
}

TEST_F(MainHistory, InHistoryModeThePressureIsTheStoredOne)
{
    // Index 63 is the record that the top row picks. It gets a pressure far from the live 50 bar,
    // so the two sources cannot be confused.
    result_history[63].pressure_bar = 1.0f;
    state.pressure_bar = 50.0f;
    settings.display_flags &= ~display_psi;
    frames(1);
    EXPECT_EQ(text_of(view().pressureBuffer), u"50 Bar");
    tap_row(0);
    EXPECT_EQ(text_of(view().pressureBuffer), u"<2 Bar");
    EXPECT_TRUE(view().switchClosedIcon.isVisible());
}

TEST_F(MainHistory, AFlungListKeepsEveryRowBoundToAStoredResult)
{
    const kit::Rect list = view().historyList.getAbsoluteRect();
    // Drags upwards by 360 pixels, a little over eight rows, so row widgets have to be bound to
    // other records; the frames that follow let the movement run on.
    hal_.drag(int16_t(list.x + 100), int16_t(list.y + 380), int16_t(list.x + 100), int16_t(list.y + 20), 4);
    frames(60);
    EXPECT_LT(view().historyList.getOffset(), 0);
    for (int16_t i = 0; i < MainView::history_rows; ++i) {
        const history_element& row = view().historyListItems[i];
        if (!row.isVisible()) continue;
        EXPECT_GE(row.shownIndex(), 0);
        EXPECT_LT(row.shownIndex(), 64);
        // Nothing was picked, so a row in the selected alpha would mean that the drag counted as a
        // tap or that a reused row kept an old look.
        EXPECT_EQ(row.date().getAlpha(), MainView::other_row_alpha);
    }
}

}  // namespace
