/*
 * Runs the on-screen keyboard's session: it fills the buffer shared with the pad, takes text input
 * while shown, and calls the client on Enter. Touches arrive from the pad through the virtual
 * handlers, and the computer keyboard's edit keys call the same handlers, so both act alike. The
 * letter and case flags together select one of four mapping lists, and apply_key_mapping() must
 * follow a change to either.
 */
#include "widgets/CustomKeyboard.h"

#include "ui/navigation.h"
#include "kit/Application.h"
#include "kit/TextLayout.h"
#include "kit/TypedText.h"
#include "widgets/CustomKeyboardLayout.h"
#include "texts/TextIds.h"

namespace {}  // namespace

CustomKeyboard::CustomKeyboard()
{
    my_keyboard.setBuffer(buffer_, buffer_size);
    apply_key_mapping();
    setVisible(false);
    setTouchable(false);
    my_keyboard.setVisible(false);
    my_keyboard.setTouchable(false);
}

CustomKeyboard::~CustomKeyboard()
{
    // The application must not keep a listener that is being destroyed, even if hide() was never
    // called.
    if (kit::Application* app = kit::Application::getInstance()) app->releaseTextInput(*this);
}

void CustomKeyboard::show_for_input(kit::GenericCallback<>& client, const char16_t* initial_text)
{
    uint16_t length = 0;
    if (initial_text) {
        while (length < max_length && initial_text[length] != 0) {
            buffer_[length] = initial_text[length];
            ++length;
        }
    }
    // Always terminated: a longer initial text is cut to the 124 characters that fit.
    for (uint16_t i = length; i < buffer_size; ++i) buffer_[i] = 0;
    // The pad does not scan the buffer for its end, so it has to be told where typing continues.
    my_keyboard.setBufferPosition(length);
    // Kept by address, so the callback object must outlive its use by Enter; hide() does not clear
    // it.
    client_ = &client;

    setVisible(true);
    setTouchable(true);
    my_keyboard.setVisible(true);
    my_keyboard.setTouchable(true);
    // The buffer was written directly, not through type(), so the visible tail of the text must be
    // worked out again here.
    my_keyboard.invalidateEnteredText();
    invalidate();
    if (kit::Application* app = kit::Application::getInstance()) app->setTextInputListener(this);
}

void CustomKeyboard::hide()
{
    // The close key reaches this from inside its own press; ending the press here keeps the key
    // from staying held once the keyboard is hidden.
    my_keyboard.endPress();
    repeat_state_ = 0;
    invalidate();
    setVisible(false);
    setTouchable(false);
    my_keyboard.setVisible(false);
    my_keyboard.setTouchable(false);
    title.setVisible(false);
    if (kit::Application* app = kit::Application::getInstance()) app->releaseTextInput(*this);
}

void CustomKeyboard::set_title(kit::TypedTextId text)
{
    title.invalidate();
    title.setTypedText(kit::TypedText(text));
    // A prompt longer than the line grows upwards into the free space above
    // it, its last line staying where a one-line title stands.
    int height = title_height;
    // With the bottom at 88, a prompt 70 high starts at y 18; one of 100 is limited to 88 and
    // starts at y 0.
    if (const kit::FontData* font = title.getTypedText().getFont()) {
        const kit::TextExtent extent = kit::measureText(*font, title.textIterator(), title_width);
        if (extent.height > height) height = extent.height < title_bottom ? extent.height : title_bottom;
    }
    title.setPosition(0, int16_t(title_bottom - height), title_width, int16_t(height));
    title.setVisible(true);
    title.invalidate();
}

void CustomKeyboard::repeat_tick()
{
    if (!my_keyboard.isKeyPressed()) {
        repeat_state_ = 0;
        return;
    }
    const int32_t now = application_milliseconds();
    // Differences of the wrapping 32-bit counter.
    const int32_t elapsed = int32_t(uint32_t(now) - uint32_t(repeat_time_));
    // Timing starts at the first tick that sees the key held. If that is at 1000 ms, a tick at
    // 1300 does nothing and one at 1301 repeats; the next repeat then needs a tick after 1451.
    // Late ticks are not made up for, because each repeat restarts the interval from now.
    switch (repeat_state_) {
    case 0:
        repeat_time_ = now;
        repeat_state_ = 1;
        break;
    case 1:
        if (elapsed > first_repeat_ms) {
            repeat_time_ = now;
            repeat_state_ = 2;
            my_keyboard.repeatPress();
        }
        break;
    default:
        if (elapsed > repeat_ms) {
            repeat_time_ = now;
            my_keyboard.repeatPress();
        }
        break;
    }
}

void CustomKeyboard::on_shift_pressed()
{
    // The flag serves both modes: it switches the case of letters, or swaps numbers for symbols.
    upper_case_ = !upper_case_;
    apply_key_mapping();
}

void CustomKeyboard::on_backspace_pressed()
{
    // Backspace on an empty text stops here, leaving case and labels alone.
    if (!my_keyboard.erase()) return;
    if (my_keyboard.getBufferPosition() == 0) {
        upper_case_ = true;
        first_entry_ = true;
        apply_key_mapping();
    }
}

void CustomKeyboard::on_mode_pressed()
{
    letters_ = !letters_;
    // Leaving letters mode always clears the flag, so the other mode opens on numbers and not on
    // symbols.
    upper_case_ = letters_ && first_entry_;
    apply_key_mapping();
}

void CustomKeyboard::on_enter_pressed()
{
    if (client_ && client_->isValid()) client_->execute();
}

void CustomKeyboard::on_close_pressed() { hide(); }

void CustomKeyboard::apply_key_mapping()
{
    if (letters_) {
        modeLabel.setTypedText(kit::TypedText(TextId::keyboard_to_numbers));
        my_keyboard.setKeymappingList(upper_case_ ? keyboard::upper_case_letters : keyboard::lower_case_letters);
    } else {
        modeLabel.setTypedText(kit::TypedText(TextId::keyboard_to_letters));
        my_keyboard.setKeymappingList(upper_case_ ? keyboard::symbols : keyboard::numbers);
    }
    modeLabel.invalidate();
}

void CustomKeyboard::handleTextInput(kit::Unicode unit)
{
    // The listener may only change the text while the keyboard is on screen.
    if (!isShown()) return;
    // Printable characters of the 16-bit range only: no control characters,
    // no halves of surrogate pairs.
    if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || (unit >= 0xD800 && unit <= 0xDFFF)) return;
    // Uses the same entry point as a touched key, so the length limit holds here too, but the
    // character need not be on the current mapping list.
    my_keyboard.type(unit);
}

void CustomKeyboard::handleEditKey(kit::EditKey key)
{
    if (!isShown()) return;
    switch (key) {
    case kit::EditKey::Backspace: on_backspace_pressed(); break;
    case kit::EditKey::Enter: on_enter_pressed(); break;
    case kit::EditKey::Escape: on_close_pressed(); break;
    }
}

void CustomKeyboard::describe(kit::WidgetInfo& info) const
{
    info.addExtra("letters", letters_);
    info.addExtra("upper_case", upper_case_);
}
