// The on-screen keyboard driven by touches at its layout's coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "kit/Callback.h"
#include "kit/TextInput.h"
#include "kit/TextLayout.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/CustomKeyboardLayout.h"
#include "texts/TextIds.h"

namespace {

// A client that counts its calls and, when it accepts, takes the text and hides the keyboard.
struct Client {
    // Must point at the keyboard on show before done() may accept; a test that builds a new
    // keyboard has to set it again.
    CustomKeyboard* keyboard = nullptr;
    bool accepts = true;
    int calls = 0;
    std::u16string taken;

    void done()
    {
        ++calls;
        if (!accepts) return;
        // The text is copied before hiding, so the result does not depend on what hide() does to
        // the buffer.
        taken = keyboard->buffer();
        keyboard->hide();
    }
};

// A client callback that reports itself not valid (the entry must not be made).
struct InvalidCallback : kit::GenericCallback<> {
    int calls = 0;
    void execute() override { ++calls; }
    bool isValid() const override { return false; }
};

// What a test presses: a key by id (1..42) or an area.
struct Press {
    // Chooses the table in which the index is looked up: areas when true, character keys when
    // false.
    bool area;
    int index;  // key id, or the area's index in the area table
};
constexpr Press key(int id) { return Press{false, id}; }
// The index of this and the following four constants is a position in keyboard::areas, so they
// must change together with that table's order.
constexpr Press shift{true, 0};
constexpr Press backspace{true, 1};
constexpr Press mode{true, 2};
constexpr Press enter{true, 3};
constexpr Press close_key{true, 4};

// Key ids count from 1 but the table from 0, so key(11) reads keys[10]; an area's index is used as
// it stands. Id 0 would read before the table.
kit::Rect rect_of(Press p) { return p.area ? keyboard::areas[p.index].rect : keyboard::keys[p.index - 1].rect; }

// Runs a keyboard on top of the base fixture's screen. Presses are given as keys or areas and
// turned into touches at the centre of their rectangles, so the tests follow the layout tables.
// Text comes back from the keyboard's buffer, and Enter is observed through client_.
class KeyboardTest : public OverlayFixture {
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        keyboard_ = std::make_unique<CustomKeyboard>();
        client_.keyboard = keyboard_.get();
        place(*keyboard_);
    }
    // The base class still needs the keyboard in order to take it off the screen, so it is freed
    // last.
    void TearDown() override
    {
        OverlayFixture::TearDown();
        keyboard_.reset();
    }
    const kit::Drawable* find_in_keyboard(const char* name) const { return find_named(*keyboard_, name); }
    using OverlayFixture::tap;

    // Shows the keyboard with clientCallback_ as its client and `text` as the starting entry.
    // Tests also call it again on the same keyboard to begin a new entry.
    void open(const char16_t* text = u"")
    {
        keyboard_->show_for_input(clientCallback_, text);
        hal_.runFrames(1);
    }

    static int cx(Press p)
    {
        const kit::Rect r = rect_of(p);
        return r.x + r.width / 2;
    }
    static int cy(Press p)
    {
        const kit::Rect r = rect_of(p);
        return r.y + r.height / 2;
    }
    // The using-declaration above keeps the base's tap(int, int) visible beside this overload, for
    // touches at points that are not keys.
    void tap(Press p) { OverlayFixture::tap(cx(p), cy(p)); }

    // One frame followed by the keyboard's auto-repeat step, as the screen's presenter runs it.
    void frame()
    {
        hal_.runFrames(1);
        keyboard_->repeat_tick();
    }

    std::u16string text() const { return keyboard_->buffer(); }

    std::unique_ptr<CustomKeyboard> keyboard_;
    Client client_;
    kit::Callback<Client> clientCallback_{&client_, &Client::done};
};

TEST_F(KeyboardTest, KeySequencesTypeTheCharactersOfTheModeAndShiftState)
{
    struct Case {
        const char* what;
        std::vector<Press> presses;
        std::u16string typed;
    };
    const Case cases[] = {
        {"a fresh keyboard stays in upper case", {key(11), key(11)}, u"QQ"},
        {"shift gives lower case", {shift, key(11), key(24)}, u"qs"},
        {"digits and the first-row keys in letters mode", {key(1), key(10), key(21), key(41), key(42)}, u"10#/ "},
        {
            "numbers mode",
            {mode, key(11), key(20), key(22), key(29)},
            u"@)\".",
        },
        {"symbols (numbers with shift)",
         {mode, shift, key(11), key(1), key(25), key(26), key(27)},
         u"\u00A9~|\\\u00BF"},
        {"the wide key types nothing in numbers mode, key 30 a blank", {mode, key(42), key(30)}, u" "},
        {"numbers have no fourth row", {mode, key(31), key(41)}, u""},
        {"back to letters is upper case", {mode, mode, key(12)}, u"W"},
        {"emptying the buffer in numbers mode gives the symbols", {mode, key(1), backspace, key(11)}, u"\u00A9"},
        {"emptying the buffer in lower case gives upper case", {shift, key(11), backspace, key(11)}, u"Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new keyboard starts each case in letters mode and upper case, whatever the last case
        // pressed. The client's pointer and the placed overlay must then be renewed too, as both
        // referred to the old keyboard.
        keyboard_ = std::make_unique<CustomKeyboard>();
        client_.keyboard = keyboard_.get();
        place(*keyboard_);
        open();
        for (Press p : c.presses) tap(p);
        EXPECT_EQ(text(), c.typed);
        EXPECT_EQ(keyboard_->buffer_position(), c.typed.size());
    }
}

TEST_F(KeyboardTest, ModeLabelAndKeyLabelsFollowTheMode)
{
    open();
    const kit::TextArea* label = dynamic_cast<const kit::TextArea*>(find_in_keyboard("modeLabel"));
    ASSERT_NE(label, nullptr);
    // The label names the mode that the key leads to, not the present one: in letters mode it
    // offers numbers.
    EXPECT_EQ(label->getTypedText().getId(), TextId::keyboard_to_numbers);
    tap(mode);
    EXPECT_EQ(label->getTypedText().getId(), TextId::keyboard_to_letters);
    EXPECT_FALSE(keyboard_->letters_mode());
}

TEST_F(KeyboardTest, ALongTitleGrowsUpwardsAndHideHidesIt)
{
    const kit::Drawable* title = find_in_keyboard("title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());
    keyboard_->set_title(TextId::wifi_password_title);  // "Enter wifi password": one line
    EXPECT_TRUE(title->isVisible());
    // One line takes 48 pixels from y 40, so its bottom edge is at 88. The longer title below must
    // keep that edge and move its top up instead, which limits it to 88 pixels of height.
    EXPECT_EQ(title->getRect(), kit::Rect(0, 40, 920, 48));
    keyboard_->set_title(TextId::zone_entry_title);  // the time-zone prompt needs two lines
    EXPECT_GT(title->getHeight(), 48);
    EXPECT_GE(title->getY(), 0);
    EXPECT_EQ(title->getY() + title->getHeight(), 88);
    open();
    tap(close_key);
    EXPECT_FALSE(title->isVisible());
}

TEST_F(KeyboardTest, TheBufferHoldsAtMost124Characters)
{
    // One short of the limit: the next key still fits as character 124, and the one after it is
    // dropped without changing the text.
    const std::u16string full_but_one(123, u'a');
    open(full_but_one.c_str());
    tap(key(11));
    EXPECT_EQ(keyboard_->buffer_position(), 124);
    EXPECT_EQ(text(), full_but_one + u"Q");
    tap(key(12));  // full: nothing more
    EXPECT_EQ(keyboard_->buffer_position(), 124);
    EXPECT_EQ(text(), full_but_one + u"Q");
    tap(backspace);
    EXPECT_EQ(keyboard_->buffer_position(), 123);
    EXPECT_EQ(text(), full_but_one);
}

TEST_F(KeyboardTest, ATextTooLongForTheLineShowsItsEnd)
{
    const CustomKeyboardPad* pad = dynamic_cast<const CustomKeyboardPad*>(find_in_keyboard("my_keyboard"));
    ASSERT_NE(pad, nullptr);
    open(u"short");
    EXPECT_EQ(pad->enteredText().getWildcard(), keyboard_->buffer());
    const std::u16string wide(120, u'W');
    // Too wide for the entry line, so the pad shows only a tail of the text. Its wildcard then
    // points further into the keyboard's own buffer, which is why the addresses can be compared.
    open(wide.c_str());
    tap(key(1));
    const char16_t* shown = pad->enteredText().getWildcard();
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown, keyboard_->buffer()) << "the beginning gives way";
    EXPECT_EQ(std::u16string(shown).back(), u'1') << "the last typed character shows";
    const kit::TextArea& line = pad->enteredText();
    // Measures the visible tail wrapped to the line's width: it must not need more height than the
    // line has.
    EXPECT_LE(kit::measureText(*line.getTypedText().getFont(), kit::TextIterator(shown), line.getWidth()).height,
              line.getHeight());
    tap(backspace);
    // The backspace before took the 1; these 120 take every W. With the buffer empty, the shown
    // text starts at the buffer's beginning again.
    for (int i = 0; i < 120; ++i) tap(backspace);
    EXPECT_EQ(pad->enteredText().getWildcard(), keyboard_->buffer());
}

TEST_F(KeyboardTest, AnInitialTextTooLongIsCutTo124AndTerminated)
{
    // Exactly full, one too many and far too many. In each case index 124 must hold the
    // terminator, so the buffer needs room for 125 units.
    for (size_t length : {124u, 125u, 200u}) {
        SCOPED_TRACE(length);
        const std::u16string initial(length, u'x');
        open(initial.c_str());
        EXPECT_EQ(keyboard_->buffer_position(), 124);
        EXPECT_EQ(text(), std::u16string(124, u'x'));
        EXPECT_EQ(keyboard_->buffer()[124], 0);
    }
}

TEST_F(KeyboardTest, HeldBackspaceRepeatsAfter300msThenEvery150ms)
{
    open(u"abcdefghijklmnopqrstuvwxyz");
    // The press itself deletes the z, leaving 25 of the 26 letters before any repeat is due.
    hal_.press(int16_t(cx(backspace)), int16_t(cy(backspace)));
    keyboard_->repeat_tick();
    std::vector<int32_t> deleted_at = {application_milliseconds()};  // the press deletes at once
    EXPECT_EQ(text().size(), 25u);
    size_t length = text().size();
    for (int i = 0; i < 50; ++i) {  // one second
        frame();
        if (text().size() != length) {
            EXPECT_EQ(text().size(), length - 1) << "one character per repeat";
            length = text().size();
            deleted_at.push_back(application_milliseconds());
        }
    }
    hal_.release();
    ASSERT_GE(deleted_at.size(), 4u);
    // More than 300 ms, then more than 150 ms, each within one tick of it.
    EXPECT_GT(deleted_at[1] - deleted_at[0], 300);
    // Fifty frames make a second, so time moves in steps of 20 ms. The first step beyond 300 is
    // 320, and one more step is allowed.
    EXPECT_LE(deleted_at[1] - deleted_at[0], 320 + 20);
    // From the second repeat on, the shorter wait applies: the first step beyond 150 ms is 160.
    for (size_t i = 2; i < deleted_at.size(); ++i) {
        EXPECT_GT(deleted_at[i] - deleted_at[i - 1], 150);
        EXPECT_LE(deleted_at[i] - deleted_at[i - 1], 170);
    }
    // Released: no more repeats.
    const size_t after = text().size();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(text().size(), after);
}

TEST_F(KeyboardTest, OnlyCharacterKeysAndBackspaceRepeatWhenHeld)
{
    struct Case {
        const char* what;
        Press press;
        bool accepts;
        int client_calls;
        bool visible_after;
        bool upper_case_after;
        size_t min_length;  // of the text after one second, starting from "ab"
        size_t max_length;
    };
    // The 8 for a character key follows from the repeat times: two characters at the start, one
    // from the press, then repeats at about 320, 480, 640, 800 and 960 ms within the second. The
    // other keys must act once however long they are held, so their text stays at 2.
    const Case cases[] = {
        {"a character key repeats", key(11), true, 0, true, true, 8, 8},
        {"Enter reaches a client that keeps the keyboard open once", enter, false, 1, true, true, 2, 2},
        {"Enter reaches a client that hides the keyboard once", enter, true, 1, false, true, 2, 2},
        {"Close hides once", close_key, true, 0, false, true, 2, 2},
        {"shift toggles once", shift, true, 0, true, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keyboard_ = std::make_unique<CustomKeyboard>();
        // Assigned in place, so clientCallback_, which holds the address of client_, goes on
        // working with the new values.
        client_ = Client{keyboard_.get(), c.accepts, 0, {}};
        place(*keyboard_);
        open(u"ab");
        hal_.press(int16_t(cx(c.press)), int16_t(cy(c.press)));
        keyboard_->repeat_tick();
        for (int i = 0; i < 50; ++i) frame();
        hal_.release();
        EXPECT_EQ(client_.calls, c.client_calls);
        EXPECT_EQ(keyboard_->isVisible(), c.visible_after);
        EXPECT_EQ(keyboard_->upper_case(), c.upper_case_after);
        EXPECT_GE(text().size(), c.min_length);
        EXPECT_LE(text().size(), c.max_length);
    }
}

TEST_F(KeyboardTest, EnterHandsTheTextToTheClientOnlyWhenItIsValid)
{
    InvalidCallback invalid;
    // With a callback that reports itself invalid, Enter neither calls it nor closes the keyboard.
    keyboard_->show_for_input(invalid, u"12");
    hal_.runFrames(1);
    tap(enter);
    EXPECT_EQ(invalid.calls, 0);
    EXPECT_TRUE(keyboard_->isVisible());

    open(u"12");
    client_.accepts = false;  // the client rejects the entry: the keyboard stays open
    tap(enter);
    EXPECT_EQ(client_.calls, 1);
    EXPECT_TRUE(keyboard_->isVisible());

    client_.accepts = true;
    // A rejected entry keeps its text, so this key extends 12 to 123 and the second Enter hands
    // over the whole of it.
    tap(key(3));
    tap(enter);
    EXPECT_EQ(client_.calls, 2);
    EXPECT_EQ(client_.taken, u"123");
    EXPECT_FALSE(keyboard_->isVisible());
}

TEST_F(KeyboardTest, HideEndsAHeldKeySoNothingRepeatsOnTheNextShowing)
{
    open(u"ab");
    // The client hides the keyboard under the finger: the release never reaches it.
    hal_.press(int16_t(cx(enter)), int16_t(cy(enter)));
    for (int i = 0; i < 5; ++i) frame();
    hal_.release();
    ASSERT_FALSE(keyboard_->isVisible());
    const CustomKeyboardPad* pad = dynamic_cast<const CustomKeyboardPad*>(find_in_keyboard("my_keyboard"));
    ASSERT_NE(pad, nullptr);
    // With no release reaching the pad, hide() itself has to clear the pressed key and its
    // highlight.
    EXPECT_FALSE(pad->isKeyPressed());
    EXPECT_FALSE(pad->highlight().isVisible());

    open(u"xy");
    // A second is well past the first repeat delay, so a key still counted as held would change
    // the text or call the client again.
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(text(), u"xy");
    EXPECT_EQ(client_.calls, 1);
}

TEST_F(KeyboardTest, APressHighlightsItsKeyUntilRelease)
{
    open();
    const Press q = key(11);
    const kit::Rect r = rect_of(q);
    // A point of the key inside its cap, away from the label.
    const int x = r.x + 10, y = r.y + 10;
    const kit::Color before = pixel(x, y);
    hal_.press(int16_t(cx(q)), int16_t(cy(q)));
    const kit::Color held = pixel(x, y);
    hal_.release();
    const kit::Color after = pixel(x, y);
    // Keeps a picture of the display for diagnosis when the press changed nothing.
    if (held == before) save("keyboard_highlight_missing");
    EXPECT_NE(held, before);
    EXPECT_EQ(after, before);
}

TEST_F(KeyboardTest, KeyLabelsAndEnteredTextAreDrawnInTheirColour)
{
    open(u"WWW");
    // Counts only pixels of exactly this colour, so blended edges of the letters are left out; the
    // checks ask for more than 20, not for an exact shape.
    auto cyan_pixels = [&](const kit::Rect& r) {
        int n = 0;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x) n += pixel(x, y) == kit::Color::rgb(0, 255, 255) ? 1 : 0;
        return n;
    };
    EXPECT_GT(cyan_pixels(rect_of(key(11))), 20) << "the label Q";
    EXPECT_GT(cyan_pixels(kit::Rect(5, 85, 200, 80)), 20) << "the entered text";
    tap(mode);
    // Key 35 belongs to the fourth row, which types nothing in numbers mode and so must show no
    // label either.
    EXPECT_EQ(cyan_pixels(rect_of(key(35))), 0) << "numbers mode has no fourth-row labels";
}

TEST_F(KeyboardTest, TypingOnThePcKeyboardEntersTheSameCharacters)
{
    open(u"a");
    // All the characters are queued before a single frame runs, so that frame has to take the
    // whole queue, in order, and drop the control character.
    for (char16_t c : std::u16string(u"b\u00E9?")) hal_.queueText(c);
    hal_.queueText(0x0007);  // a control character is not text
    hal_.runFrames(1);
    EXPECT_EQ(text(), u"ab\u00E9?");
    hal_.queueEditKey(kit::EditKey::Backspace);
    hal_.runFrames(1);
    EXPECT_EQ(text(), u"ab\u00E9");
    hal_.queueEditKey(kit::EditKey::Enter);
    hal_.runFrames(1);
    EXPECT_EQ(client_.calls, 1);
    EXPECT_EQ(client_.taken, u"ab\u00E9");
    ASSERT_FALSE(keyboard_->isVisible());

    hal_.queueText(u'z');  // hidden: typing goes nowhere
    hal_.runFrames(1);
    // Hiding leaves the last entry in the buffer, so an unchanged text shows that the z was
    // ignored.
    EXPECT_EQ(text(), u"ab\u00E9");

    open(u"q");
    hal_.queueEditKey(kit::EditKey::Escape);
    hal_.runFrames(1);
    EXPECT_FALSE(keyboard_->isVisible());
    // Escape closes like the Close key: the count stays at the one call made by Enter.
    EXPECT_EQ(client_.calls, 1);
}

TEST_F(KeyboardTest, TheScreenBehindGetsNoTouchWhileTheKeyboardIsShown)
{
    open();
    tap(5, 5);      // above the keys, on the keyboard
    tap(500, 590);  // below the keys
    EXPECT_EQ(behind_presses(), 0);
    tap(close_key);
    EXPECT_FALSE(keyboard_->isVisible());
    // The same point that would type Q now belongs to the widget behind, which counts its first
    // press.
    tap(cx(key(11)), cy(key(11)));
    EXPECT_EQ(behind_presses(), 1);
    EXPECT_EQ(text(), u"") << "a hidden keyboard types nothing";
}

}  // namespace
