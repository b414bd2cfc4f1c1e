#pragma once
// The contamination limits screen. The view holds the text buffers of the
// cells and headers; the presenter fills them from the settings and stores
// what is typed. A cell opens the keyboard on its text; the format title
// opens the reporting-format chooser on the settings' format, whose choices go
// to the presenter; the unit button switches the temperature between degrees
// Celsius and Fahrenheit. A format or unit chosen here reaches the presenter's
// display through the Model on the next tick.
#include <cstdint>

#include "kit/Callback.h"
#include "screens/limits/limitsViewBase.h"

class limitsView : public limitsViewBase {
public:
    limitsView() { formatChooser.setChoiceAction(formatChosenCallback); }

    // The text of a cell (0..9), redrawn.
    void set_cell_text(int row, int position, const char16_t* text);
    const char16_t* cell_text(int row, int position) const { return cellTexts[row][position]; }
    // Shows or hides both cells of a code position (0..7).
    void set_position_visible(int position, bool visible);
    // The headers, the hidden cells, the size label and the title of `format`.
    void show_format(int32_t format);
    // The temperature header in degrees Fahrenheit or Celsius.
    void show_temperature_unit(bool fahrenheit);
    // The format chooser on `format`.
    void open_format_chooser(int32_t format);

    // Opens the keyboard for one cell, with the limit prompt and the cell's text.
    void open_keyboard(int row, int position);
    // The row and position of the cell the keyboard is open for (-1: none).
    int editing_row() const { return editRow; }
    int editing_position() const { return editPosition; }

    // The keyboard's auto-repeat, once a tick.
    void keyboard_repeat_tick() { keyboard.repeat_tick(); }
    CustomKeyboard& entry_keyboard() { return keyboard; }
    ReportingFormatChooser& format_chooser() { return formatChooser; }

protected:
    void cellClicked(int row, int position) override;
    void formatTitleClicked() override;
    void unitButtonClicked() override;

private:
    void entryConfirmed();
    void formatChosen(int32_t format);

    int editRow = -1;
    int editPosition = -1;
    kit::Callback<limitsView> entryCallback{this, &limitsView::entryConfirmed};
    kit::Callback<limitsView, int32_t> formatChosenCallback{this, &limitsView::formatChosen};
};
