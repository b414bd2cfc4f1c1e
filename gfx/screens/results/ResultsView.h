#pragma once
// What the results presenter asks of a results screen (the main screen of
// the QRT9 variant and the WRD6 screen): each method shows one thing the
// presenter decided, in the screen's own widgets, and redraws it. The
// presenter writes the texts; the screen copies them into its wildcards.
#include <array>
#include <cstdint>
#include <span>

#include "codes/ContaminationCodes.h"
#include "kit/Callback.h"
#include "kit/Color.h"
#include "kit/Types.h"
#include "ui/start_label.h"

class ResultsView {
public:
    // The room of the texts the presenter writes (characters including the
    // terminator): each volumes part, and a reading.
    static constexpr int volumes_text_size = 20;
    static constexpr int reading_text_size = 16;

    // The device label text: the settings' device name or a stored result's.
    virtual void show_label(const char16_t* name) = 0;
    // Which of the temperature and humidity readings show.
    virtual void show_reading_rows(bool temperature, bool humidity) = 0;
    virtual void show_humidity(const char16_t* text, kit::Color colour) = 0;
    virtual void show_temperature(const char16_t* text, kit::Color colour) = 0;
    // The temperature text in degrees Fahrenheit or Celsius.
    virtual void show_temperature_unit(bool fahrenheit) = 0;
    // Both marks of the simulation mode hidden.
    virtual void hide_simulation_marks() = 0;
    virtual void show_start_button(const ButtonLabel& label) = 0;
    virtual void show_flush_button(const FlushButtonLook& look) = 0;
    // The progress bar over the start button at `permille` of the test.
    virtual void show_progress(int32_t permille) = 0;
    // The flush and sample parts of the volumes text.
    virtual void show_volumes(const char16_t* flush, const char16_t* sample) = 0;
    // The format's name over the codes and the count table's format.
    virtual void show_format(int32_t format) = 0;
    // The code and class texts of `codes` in their alarm colours.
    virtual void show_codes(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes,
                            bool shown, bool letters) = 0;
    // The count table with `counts`, each row in its colour.
    virtual void show_counts(const std::array<int32_t, 8>& counts, const std::array<kit::Color, 8>& colours) = 0;
    virtual void show_print_button(bool visible) = 0;
    // The assertion dialog with `text`, once the screen is set up.
    virtual void show_assert_message(const char* text) = 0;
    // The format chooser on `format`; its choices come back as the
    // presenter's formatChosen().
    virtual void open_format_chooser(int32_t format) = 0;
    // The keyboard with `title` and `initial` text; `done` takes the entry.
    virtual void open_keyboard(kit::TypedTextId title, kit::GenericCallback<>& done, const char16_t* initial) = 0;
    virtual const char16_t* keyboard_text() const = 0;
    virtual void close_keyboard() = 0;
    // The keyboard's auto-repeat, once a tick.
    virtual void keyboard_repeat_tick() = 0;
    // The screen's confirmation of a bottle test needing `required` ml; its
    // last "yes" comes back as the presenter's bottleTestConfirmed().
    virtual void start_bottle_confirmation(float required) = 0;

protected:
    ~ResultsView() = default;
};
