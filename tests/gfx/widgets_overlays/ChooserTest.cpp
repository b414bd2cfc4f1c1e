// The three choosers, the assertion and information dialogs, and what every
// overlay does to the touches meant for the screen behind it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "kit/Callback.h"
#include "kit/widgets/RadioButton.h"
#include "model/DeviceRecords.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/Dialog_Assert_Message.h"
#include "widgets/Dialog_Yes_No.h"
#include "widgets/LanguageChooser.h"
#include "widgets/ReportingFormatChooser.h"
#include "widgets/TestTypeChooser.h"
#include "widgets/dialog_info.h"

namespace {

// Centre of a radio button row: the list's position plus the row's.
constexpr int format_list_x = 425, format_list_y = 100;
// The table holds the top of each row within the list, indexed by the format's value, which must
// be 0 to 9. Another 22 reaches the centre: value 6 gives 100 + 275 + 22 = 397.
int format_radio_y(int value)
{
    constexpr int y[] = {12, 55, 99, 143, 187, 231, 275, 319, 363, 407};
    return format_list_y + y[value] + 22;
}
constexpr int format_radio_x = format_list_x + 22;
constexpr int format_close_x = format_list_x + 391 + 30, format_close_y = format_list_y + 407 + 30;

constexpr int type_radio_x = 425 + 22;
int type_radio_y(int type)
{
    constexpr int y[] = {30, 101, 174};
    return 100 + y[type] + 22;
}
constexpr int type_close_x = 816 + 30, type_close_y = 358 + 30;

constexpr int language_radio_x = 425 + 15 + 22;

// Holds one overlay at a time, placed over the fixture's screen. make() is public because the
// lambdas in the blocking test call it through a ChooserTest&, and a test class derived from this
// one may not reach a protected member that way.
class ChooserTest : public OverlayFixture {
public:
    // Builds the overlay and places it over the screen.
    template <class T>
    T& make()
    {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        // Taking ownership deletes the overlay made before, so a reference from an earlier make()
        // must not be used any more. ref was taken first because owned is empty after the move.
        overlay_ = std::move(owned);
        place(ref);
        return ref;
    }

protected:
    void TearDown() override
    {
        // The base goes first, while the overlay placed over its screen still exists; the overlay
        // is freed only afterwards.
        OverlayFixture::TearDown();
        overlay_.reset();
    }

    // The names of the selected radio buttons that are visible.
    static std::string visible_selection(const kit::Container& list)
    {
        std::string names;
        // Walks the list's direct children only. Selected buttons are joined with a space, so a
        // comparison with one name also proves that no second visible button is selected; a
        // selected but hidden one is left out.
        for (const kit::Drawable* d = list.getFirstChild(); d; d = d->getNextSibling()) {
            const auto* r = dynamic_cast<const kit::RadioButton*>(d);
            if (r && r->isVisible() && r->getSelected()) names += std::string(names.empty() ? "" : " ") + r->getName();
        }
        return names;
    }
    const kit::Container& list_of(const kit::Drawable& overlay) const
    {
        return *dynamic_cast<const kit::Container*>(find_named(overlay, "list"));
    }

    // The choices a chooser reports, in order.
    struct Choices : kit::GenericCallback<int32_t> {
        std::vector<int32_t> seen;
        void execute(int32_t option) override { seen.push_back(option); }
        bool isValid() const override { return true; }
    } choices_;

    std::unique_ptr<kit::Drawable> overlay_;
};

TEST_F(ChooserTest, ReportingFormatChoiceIsReportedAndTheChooserStaysOpen)
{
    auto& chooser = make<ReportingFormatChooser>();
    chooser.setChoiceAction(choices_);
    chooser.show(0);
    hal_.runFrames(1);
    EXPECT_EQ(visible_selection(list_of(chooser)), "radioIso4406");

    tap(format_radio_x, format_radio_y(6));  // "AS 4059F Table 1"
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(visible_selection(list_of(chooser)), "radioAs4059fTable1");
    tap(format_radio_x, format_radio_y(9));
    // The whole list is compared, which proves that the 0 passed to show() is not reported and
    // that the two taps report once each.
    EXPECT_EQ(choices_.seen, (std::vector<int32_t>{6, 9}));
    EXPECT_EQ(settings.reporting_format, 0) << "the chooser writes no setting itself";

    tap(format_close_x, format_close_y);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(choices_.seen, (std::vector<int32_t>{6, 9})) << "closing reports nothing";
    EXPECT_EQ(behind_presses(), 0);
}

TEST_F(ChooserTest, ReportingFormatShowingSelectsTheFormatAndReportsNothing)
{
    auto& chooser = make<ReportingFormatChooser>();
    chooser.setChoiceAction(choices_);
    struct Case {
        int32_t value;
        int selected;
    };
    // 3, 9 and 0 are rows of the list; 10 is the first value past it, 32768 the first past
    // int16_t. A value without a row leaves nothing selected (-1), and the closing 0 shows that a
    // valid one is selected again after that.
    for (const Case c : {Case{3, 3}, Case{9, 9}, Case{10, -1}, Case{-1, -1}, Case{32768, -1}, Case{0, 0}}) {
        SCOPED_TRACE(c.value);
        chooser.show(c.value);
        EXPECT_EQ(chooser.selected(), c.selected);
        chooser.hide();
    }
    EXPECT_TRUE(choices_.seen.empty());
    // Without a choice action a choice goes nowhere and does not crash.
    auto& bare = make<ReportingFormatChooser>();
    bare.show(0);
    hal_.runFrames(1);
    tap(format_radio_x, format_radio_y(2));
    EXPECT_EQ(bare.selected(), 2);
}

TEST_F(ChooserTest, TestTypeChoiceIsReportedAndCloses)
{
    // Remembered instead of assumed, so the check at the end holds whatever value the fixture
    // starts with.
    const int32_t setting = settings.test_type;
    auto& chooser = make<TestTypeChooser>();
    chooser.setChoiceAction(choices_);
    chooser.show(0);
    hal_.runFrames(1);
    tap(type_radio_x, type_radio_y(2));  // "BOTTLE"
    EXPECT_EQ(choices_.seen.back(), 2);
    EXPECT_FALSE(chooser.isVisible());

    chooser.show(1);
    hal_.runFrames(1);
    EXPECT_EQ(visible_selection(list_of(chooser)), "radioOnlineContinuous");
    tap(type_radio_x, type_radio_y(0));
    EXPECT_EQ(choices_.seen.back(), 0);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(settings.test_type, setting) << "the chooser writes no setting itself";
    EXPECT_EQ(behind_presses(), 0);
}

TEST_F(ChooserTest, TestTypeCloseReportsTheTypeItWasOpenedWith)
{
    auto& chooser = make<TestTypeChooser>();
    chooser.setChoiceAction(choices_);
    // Opening with 0 would prove nothing here, as a chooser that simply reported its first row
    // would pass too.
    for (int32_t opened : {1, 2}) {
        SCOPED_TRACE(opened);
        chooser.show(opened);
        hal_.runFrames(1);
        EXPECT_EQ(chooser.selected(), opened);
        choices_.seen.clear();
        tap(type_close_x, type_close_y);
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(choices_.seen, std::vector<int32_t>{opened}) << "not the first row's 0";
    }
    // Opened on a type it does not offer: the last choice stays selected and
    // the close button reports the type it was opened with.
    chooser.show(5);
    // The loop ended with type 2 selected and 5 has no row, so 2 stays. Its report is still in the
    // list too, which is why the list is emptied next.
    EXPECT_EQ(chooser.selected(), 2);
    choices_.seen.clear();
    chooser.hide();
    tap(type_close_x, type_close_y);
    EXPECT_TRUE(choices_.seen.empty()) << "a hidden chooser takes no touch";
}

TEST_F(ChooserTest, SelectTypeActsAsATouchAndIgnoresTypesOutOfRange)
{
    auto& chooser = make<TestTypeChooser>();
    chooser.setChoiceAction(choices_);
    chooser.show(0);
    chooser.select_type(2);
    EXPECT_EQ(choices_.seen.back(), 2);
    EXPECT_FALSE(chooser.isVisible());
    // 3 is the first number past the three types. For each of these the call must neither report
    // nor close, and chosen_type() must still be the 2 passed to show().
    for (int32_t bad : {3, -1, 1000}) {
        chooser.show(2);
        choices_.seen.clear();
        chooser.select_type(bad);
        EXPECT_TRUE(choices_.seen.empty());
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_EQ(chooser.chosen_type(), 2);
    }
}

TEST_F(ChooserTest, LanguageChoiceIsReportedAndTheChooserStaysOpen)
{
    auto& chooser = make<LanguageChooser>();
    chooser.setChoiceAction(choices_);
    chooser.select_language(0);
    chooser.show();
    hal_.runFrames(1);
    EXPECT_EQ(visible_selection(list_of(chooser)), "radioEnglish");
    // Row offset 143 is that of value 3 in the format chooser's table, and the tap reports 3 here
    // as well.
    tap(language_radio_x, 100 + 143 + 22);  // "DE - Deutsch"
    EXPECT_EQ(choices_.seen, std::vector<int32_t>{3});
    EXPECT_TRUE(chooser.isVisible());
    // The rows of Portuguese, Spanish and Russian take no touch.
    tap(language_radio_x, 100 + 231 + 22);
    tap(language_radio_x, 100 + 319 + 22);
    EXPECT_EQ(choices_.seen, std::vector<int32_t>{3});
    EXPECT_EQ(settings.language, 0) << "the chooser writes no setting itself";
    EXPECT_EQ(behind_presses(), 0);
    tap(format_close_x, format_close_y);  // the same place as the format chooser's close
    EXPECT_FALSE(chooser.isVisible());
}

TEST_F(ChooserTest, LanguageChooserShowsTheLanguageOnlyWhenItIsOffered)
{
    auto& chooser = make<LanguageChooser>();
    chooser.setChoiceAction(choices_);
    struct Case {
        int32_t language;
        const char* visible_selected;
    };
    // 6 and 7 leave no visible button selected, although Chinese was selected before them; 8 and
    // -3 end on English. The order matters: 0 after 7 shows that a selection comes back after an
    // empty one.
    for (const Case c : {Case{4, "radioChinese"}, Case{6, ""}, Case{7, ""}, Case{0, "radioEnglish"},
                         Case{8, "radioEnglish"}, Case{-3, "radioEnglish"}, Case{1, "radioItalian"}}) {
        SCOPED_TRACE(c.language);
        chooser.select_language(c.language);
        EXPECT_EQ(visible_selection(list_of(chooser)), c.visible_selected);
    }
    EXPECT_TRUE(choices_.seen.empty()) << "selecting the shown language reports nothing";
}

TEST_F(ChooserTest, AssertMessageShowsTheTextCutToItsBufferWithTheVersion)
{
    struct Ack {
        int calls = 0;
        void done() { ++calls; }
    } ack;
    // Made here but handed over only after the first tap, so ack.calls is 1 at the end: the dialog
    // closed the first time without it.
    kit::Callback<Ack> callback(&ack, &Ack::done);
    auto& dialog = make<Dialog_Assert_Message>();
    const std::string long_text(300, 'e');
    // c_str() points into a temporary string that is gone after this statement, so the text read
    // below has to come from the dialog's own buffer. 10 characters, the byte B5 and 300 letters
    // make 311, of which 255 are kept.
    dialog.show_message(("file.c:12 \xB5" + long_text).c_str());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(std::u16string(dialog.version_text()), u"4.21");
    const std::u16string detail = dialog.detail_text();
    EXPECT_EQ(detail.size(), 255u);
    // The single byte B5 comes out as the one character U+00B5: it is taken as a character code
    // and not as part of a UTF-8 sequence.
    EXPECT_EQ(detail.substr(0, 12), u"file.c:12 \u00B5e");
    hal_.runFrames(1);

    tap(741 + 30, 458 + 30);  // no callback yet: closes all the same
    EXPECT_FALSE(dialog.isVisible());
    dialog.set_callback(callback);
    dialog.show_message(nullptr);
    EXPECT_EQ(std::u16string(dialog.detail_text()), u"");
    hal_.runFrames(1);
    tap(741 + 30, 458 + 30);
    EXPECT_EQ(ack.calls, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ChooserTest, InfoDialogShowsOneOfItsNotesUntilConfirmed)
{
    auto& dialog = make<dialog_info>();
    for (dialog_info::Note note : {dialog_info::Note::bottle_test, dialog_info::Note::automatic_flush}) {
        dialog.show(note);
        hal_.runFrames(1);
        EXPECT_EQ(dialog.note(), note);
        // Two different bools mean that exactly one of the notes is visible, so in the second
        // round the note of the first must be hidden again.
        EXPECT_NE(find_named(dialog, "flushNote")->isVisible(), find_named(dialog, "bottleNote")->isVisible());
        tap(500, 50);  // the shade
        EXPECT_TRUE(dialog.isVisible());
        tap(729 + 30, 446 + 30);
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(behind_presses(), 0);
}

// Every overlay: shown, it takes each touch (on the shade, the panel or a
// label) away from the screen behind; hidden, it takes none.
TEST_F(ChooserTest, AShownOverlayBlocksTheScreenBehindAndAHiddenOneDoesNot)
{
    struct Case {
        const char* what;
        // The overlays are opened by calls with different names and arguments, so each row brings
        // its own. hide casts down from Drawable and must only be given the overlay built by the
        // same row.
        std::function<kit::Drawable&(ChooserTest&)> build_and_show;
        std::function<void(kit::Drawable&)> hide;
    };
    // Static, so that the keyboard row's lambda can name it without capturing anything.
    static struct NoClient : kit::GenericCallback<> {
        void execute() override {}
        bool isValid() const override { return true; }
    } no_client;
    // The return type is written out because a lambda would otherwise deduce a plain object and
    // not a reference to the overlay.
    const Case cases[] = {
        {"format chooser",
         [](ChooserTest& t) -> kit::Drawable& {
             auto& c = t.make<ReportingFormatChooser>();
             c.show(0);
             return c;
         },
         [](kit::Drawable& d) { static_cast<ReportingFormatChooser&>(d).hide(); }},
        {"test type chooser",
         [](ChooserTest& t) -> kit::Drawable& {
             auto& c = t.make<TestTypeChooser>();
             c.show(0);
             return c;
         },
         [](kit::Drawable& d) { static_cast<TestTypeChooser&>(d).hide(); }},
        {"language chooser",
         [](ChooserTest& t) -> kit::Drawable& {
             auto& c = t.make<LanguageChooser>();
             c.show();
             return c;
         },
         [](kit::Drawable& d) { static_cast<LanguageChooser&>(d).hide(); }},
        {"yes/no dialog",
         [](ChooserTest& t) -> kit::Drawable& {
             auto& c = t.make<Dialog_Yes_No>();
             c.show();
             return c;
         },
         [](kit::Drawable& d) { static_cast<Dialog_Yes_No&>(d).hide(); }},
        {"assertion dialog",
         [](ChooserTest& t) -> kit::Drawable& {
             auto& c = t.make<Dialog_Assert_Message>();
             c.show_message("x");
             return c;
         },
         [](kit::Drawable& d) { static_cast<Dialog_Assert_Message&>(d).hide(); }},
        {"information dialog",
         [](ChooserTest& t) -> kit::Drawable& {
             auto& c = t.make<dialog_info>();
             c.show(dialog_info::Note::automatic_flush);
             return c;
         },
         [](kit::Drawable& d) { static_cast<dialog_info&>(d).hide(); }},
        {"keyboard",
         [](ChooserTest& t) -> kit::Drawable& {
             auto& c = t.make<CustomKeyboard>();
             c.show_for_input(no_client, u"");
             return c;
         },
         [](kit::Drawable& d) { static_cast<CustomKeyboard&>(d).hide(); }},
    };
    // Counts over all rows: each overlay must add exactly one press, the one made after it is
    // hidden, so the seven rows end at 7.
    int expected_behind = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::Drawable& overlay = c.build_and_show(*this);
        hal_.runFrames(1);
        // The point 300, 300 is tapped again after hiding, so the same spot is seen blocked first
        // and open later.
        for (auto [x, y] : {std::pair{3, 3}, std::pair{300, 300}, std::pair{520, 70}, std::pair{900, 590}}) tap(x, y);
        EXPECT_EQ(behind_presses(), expected_behind);
        c.hide(overlay);
        hal_.runFrames(1);
        tap(300, 300);
        EXPECT_EQ(behind_presses(), ++expected_behind) << "a hidden overlay must let the touch through";
    }
}

}  // namespace
