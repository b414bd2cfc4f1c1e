// The yes/no, assertion and information dialogs, driven by touches.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "kit/Callback.h"
#include "widgets/Dialog_Yes_No.h"

namespace {

// Keeps every answer in the order it arrives, so comparing the whole vector catches a missing,
// extra or wrong answer at once.
struct Answers {
    std::vector<bool> got;
    void answer(bool yes) { got.push_back(yes); }
};

// A button's corner plus 30 pixels each way, which lands inside the button: YES is touched at
// (401, 455), NO at (618, 455).
constexpr int yes_x = 371 + 30, yes_y = 425 + 30;
constexpr int no_x = 588 + 30, no_y = 425 + 30;

class DialogTest : public OverlayFixture {
protected:
    // The base class removes the overlay from the screen through a pointer to it, so the dialog
    // may be destroyed only afterwards.
    void TearDown() override
    {
        OverlayFixture::TearDown();
        yesNo_.reset();
    }
    // Builds a new dialog on each call, so a callback or keep-open setting from an earlier case
    // does not carry over. The returned reference holds until the next call or TearDown.
    Dialog_Yes_No& yes_no()
    {
        yesNo_.emplace();
        place(*yesNo_);
        return *yesNo_;
    }

    std::optional<Dialog_Yes_No> yesNo_;
    Answers answers_;
    kit::Callback<Answers, bool> answerCallback_{&answers_, &Answers::answer};
};

TEST_F(DialogTest, YesNoButtonsAnswerAndCloseUnlessKeptOpen)
{
    struct Case {
        const char* what;
        bool with_callback;
        bool keep_open;
        int x, y;
        std::vector<bool> answers;
        bool visible_after;
    };
    // Keep-open matters only with a callback: without one, either button closes the dialog. The
    // last two points differ in place: (100, 100) is on the shade, (500, 200) within the panel,
    // and neither may close it.
    const Case cases[] = {
        {"YES answers true and closes", true, false, yes_x, yes_y, {true}, false},
        {"NO answers false and closes", true, false, no_x, no_y, {false}, false},
        {"kept open, YES answers true and stays", true, true, yes_x, yes_y, {true}, true},
        {"kept open, NO answers false and stays", true, true, no_x, no_y, {false}, true},
        {"without a callback a button just closes", false, false, yes_x, yes_y, {}, false},
        {"without a callback even a kept-open dialog closes", false, true, no_x, no_y, {}, false},
        {"the shade answers nothing", true, false, 100, 100, {}, true},
        {"the panel outside the buttons answers nothing", true, false, 500, 200, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder belongs to the fixture and outlives each case's dialog, so it is emptied
        // before the next one.
        answers_.got.clear();
        Dialog_Yes_No& d = yes_no();
        if (c.with_callback) d.set_answer_callback(answerCallback_);
        d.set_keep_open(c.keep_open);
        d.show();
        hal_.runFrames(1);
        tap(c.x, c.y);
        EXPECT_EQ(answers_.got, c.answers);
        EXPECT_EQ(d.isVisible(), c.visible_after);
        EXPECT_EQ(behind_presses(), 0);
    }
}

TEST_F(DialogTest, KeptOpenDialogRunsADialogueOfSeveralAnswers)
{
    Dialog_Yes_No& d = yes_no();
    d.set_answer_callback(answerCallback_);
    d.set_keep_open(true);
    d.show();
    hal_.runFrames(1);
    tap(yes_x, yes_y);
    tap(no_x, no_y);
    tap(yes_x, yes_y);
    EXPECT_EQ(answers_.got, (std::vector<bool>{true, false, true}));
    // The setting also works on a dialog already shown: the next YES is still answered, as the
    // fourth answer, and then closes it.
    d.set_keep_open(false);
    tap(yes_x, yes_y);
    EXPECT_FALSE(d.isVisible());
    tap(yes_x, yes_y);  // hidden: the press goes to the screen behind
    EXPECT_EQ(answers_.got.size(), 4u);
    EXPECT_EQ(behind_presses(), 1);
}

TEST_F(DialogTest, YesNoWildcardIsCutToItsBuffer)
{
    Dialog_Yes_No& d = yes_no();
    // Of these 25 characters the first 19 stay.
    d.set_wildcard(u"0123456789012345678901234");
    EXPECT_EQ(std::u16string(d.wildcard()), u"0123456789012345678");
    d.set_wildcard(nullptr);
    EXPECT_EQ(std::u16string(d.wildcard()), u"");
}

TEST_F(DialogTest, ShownDialogDarkensTheScreenBehindAllAroundItsPanel)
{
    Dialog_Yes_No& d = yes_no();
    paint_behind(kit::Color::rgb(200, 200, 200));
    d.show();
    hal_.runFrames(1);
    // Black at alpha 204 leaves 51/255 of the grey behind: 40.
    for (auto [x, y] : {std::pair{20, 20}, std::pair{100, 300}, std::pair{900, 300}, std::pair{500, 50},
                        std::pair{500, 560}, std::pair{220, 300}, std::pair{802, 300}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const kit::Color c = pixel(x, y);
        // The display holds red in five bits, so neighbouring levels lie about 8 apart; the
        // tolerance of 4 absorbs that rounding.
        EXPECT_NEAR(int(c.r), 40, 4);
        EXPECT_NEAR(int(c.b), 40, 4);
    }
    EXPECT_EQ(pixel(221, 300), kit::Color::rgb(255, 255, 255)) << "the panel's frame";
    EXPECT_EQ(pixel(800, 300), kit::Color::rgb(255, 255, 255)) << "the panel's frame";
    EXPECT_EQ(pixel(300, 420), kit::Color::rgb(0, 0, 0)) << "inside the panel";
    d.hide();
    hal_.runFrames(1);
    // The expected grey takes the same trip through 565 as the pixel read back, since 200 itself
    // does not survive it exactly.
    EXPECT_EQ(pixel(300, 420), kit::colorFrom565(kit::rgb565(200, 200, 200)))
        << "hidden, the screen behind shows again";
}

}  // namespace
