/*
 * Links the limits in `settings` with the cells of the view. A cell press opens the keyboard, the
 * confirmed text comes back through limit_entered, is converted and stored, and the cell is then
 * refilled from the stored value. Format and unit changes are only written to `settings` here; the
 * notify functions do the redrawing.
 */
#include "screens/limits/limitsPresenter.h"

#include "model/DeviceRecords.h"
#include "screens/limits/LimitValues.h"
#include "screens/limits/limitsView.h"

namespace {
constexpr int text_size = limitsViewBase::cell_text_size;
}  // namespace

void limitsPresenter::activate()
{
    notify_reporting_format_changed(settings.reporting_format);
    notify_temperature_unit_changed();
}

// Code cells are looked up through settings.reporting_format while the headers follow `format`, so
// the setting must already hold the new format when this is called.
void limitsPresenter::notify_reporting_format_changed(int format)
{
    for (int row = 0; row < limitsViewBase::rows; ++row) {
        for (int p = 0; p < limitsViewBase::code_positions; ++p) refresh_code_cell(row, p);
        refresh_humidity_cell(row);
        refresh_temperature_cell(row);
    }
    view.show_format(format);
}

void limitsPresenter::notify_temperature_unit_changed()
{
    for (int row = 0; row < limitsViewBase::rows; ++row) refresh_temperature_cell(row);
    view.show_temperature_unit(fahrenheit());
}

void limitsPresenter::notify_animation_tick() { view.keyboard_repeat_tick(); }

void limitsPresenter::edit_limit(int row, int position)
{
    // Row and position index fixed arrays in the view and the settings, so values outside them are
    // dropped here.
    if (row < 0 || row >= limitsViewBase::rows || position < 0 || position >= limitsViewBase::positions) return;
    view.open_keyboard(row, position);
}

void limitsPresenter::limit_entered(int row, int position, const char16_t* text)
{
    if (row < 0 || row >= limitsViewBase::rows || position < 0 || position >= limitsViewBase::positions) return;
    if (position == limitsViewBase::humidity_position) {
        // env_limits alternates by row: 0 lower humidity, 1 lower temperature, 2 upper humidity, 3
        // upper temperature.
        settings.env_limits[2 * row] = limits::humidity_limit_from_entry(text);
        // Refilling from the setting shows the clamped value: a typed 250 becomes 100.
        refresh_humidity_cell(row);
    } else if (position == limitsViewBase::temperature_position) {
        settings.env_limits[2 * row + 1] = limits::temperature_limit_from_entry(text, fahrenheit());
        refresh_temperature_cell(row);
    } else {
        // Formats of one group share their limits, so a value typed under format 1 also appears
        // under format 3.
        settings.code_limits[limits::code_limit_index(settings.reporting_format, row, position)] =
            limits::code_limit_from_entry(text);
        refresh_code_cell(row, position);
    }
}

// The stored limits stay in hundredths of a degree Celsius; only their display and the reading of
// new entries depend on this flag.
void limitsPresenter::switch_temperature_unit() { settings.display_flags ^= display_fahrenheit; }

void limitsPresenter::edit_format() { view.open_format_chooser(settings.reporting_format); }

void limitsPresenter::choose_format(int32_t format) { settings.reporting_format = format; }

void limitsPresenter::refresh_code_cell(int row, int position)
{
    char16_t text[text_size];
    limits::code_limit_text(text, text_size,
                            settings.code_limits[limits::code_limit_index(settings.reporting_format, row, position)]);
    view.set_cell_text(row, position, text);
}

void limitsPresenter::refresh_humidity_cell(int row)
{
    char16_t text[text_size];
    limits::humidity_limit_text(text, text_size, settings.env_limits[2 * row]);
    view.set_cell_text(row, limitsViewBase::humidity_position, text);
}

void limitsPresenter::refresh_temperature_cell(int row)
{
    char16_t text[text_size];
    limits::temperature_limit_text(text, text_size, settings.env_limits[2 * row + 1], fahrenheit());
    view.set_cell_text(row, limitsViewBase::temperature_position, text);
}

bool limitsPresenter::fahrenheit() const { return (settings.display_flags & display_fahrenheit) != 0; }
