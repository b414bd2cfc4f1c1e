#pragma once
// The full-screen on-screen keyboard. A client shows it with a callback and an
// initial text (and sets the title); the user types; Enter runs the client's
// callback, which reads the text and hides the keyboard, or leaves it open
// when the entry is not acceptable. The close key hides it without the client.
//
// Letters (upper case until shift is pressed on a fresh keyboard) and numbers
// modes, shift for lower case or symbols, backspace; at most 124 characters.
// A held character key or backspace repeats: first after more than 300 ms,
// then every more than 150 ms of the application's millisecond counter, as
// long as the owner calls repeat_tick() each tick. While it is shown, typing
// on the PC's keyboard enters the same characters (Backspace, Enter and
// Escape act as backspace, enter and close).
#include <cstdint>

#include "kit/Callback.h"
#include "kit/TextInput.h"
#include "kit/Types.h"
#include "widgets/CustomKeyboardBase.h"

class CustomKeyboard : public CustomKeyboardBase, private kit::TextInputListener {
public:
    static constexpr uint16_t buffer_size = 125;
    static constexpr uint16_t max_length = buffer_size - 1;
    static constexpr int32_t first_repeat_ms = 300;
    static constexpr int32_t repeat_ms = 150;

    CustomKeyboard();
    ~CustomKeyboard() override;

    // Copies at most 124 units of `initial_text` (null: empty) into the buffer,
    // shows the keyboard and keeps `client` for Enter. Mode and shift stay as
    // they were.
    void show_for_input(kit::GenericCallback<>& client, const char16_t* initial_text);
    // Hides the keyboard and its title; ends a held key and its repeat.
    void hide();
    // The auto-repeat step; the owner calls it once per application tick.
    void repeat_tick();

    // Sets the title's text and shows it.
    void set_title(kit::TypedTextId text);

    // The entered text (zero-terminated) and its length.
    const char16_t* buffer() const { return buffer_; }
    uint16_t buffer_position() const { return my_keyboard.getBufferPosition(); }

    bool letters_mode() const { return letters_; }
    bool upper_case() const { return upper_case_; }

    // The tree dump tells the mode and case the keys are labelled in.
    void describe(kit::WidgetInfo& info) const override;

protected:
    void on_shift_pressed() override;
    void on_backspace_pressed() override;
    void on_mode_pressed() override;
    void on_enter_pressed() override;
    void on_close_pressed() override;

    // Chooses the mapping list and the mode label from the letters and upper-case flags.
    void apply_key_mapping();

private:
    void handleTextInput(kit::Unicode unit) override;
    void handleEditKey(kit::EditKey key) override;

    char16_t buffer_[buffer_size] = {};
    bool letters_ = true;
    bool upper_case_ = true;
    bool first_entry_ = true;
    kit::GenericCallback<>* client_ = nullptr;
    int repeat_state_ = 0;  // 0 idle, 1 waiting for the first repeat, 2 repeating
    int32_t repeat_time_ = 0;
};
