#pragma once
// The logic of the contamination limits screen: fills the cells from the
// limits of the current format's group and the humidity and temperature
// limits in `settings`, and stores what is typed into a cell.
#include <cstdint>

#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class limitsView;

class limitsPresenter : public kit::Presenter, public ModelListener {
public:
    explicit limitsPresenter(limitsView& v) : view(v) {}

    void activate() override;

    // The cells of the format's group, the headers, hidden cells and title.
    void notify_reporting_format_changed(int format) override;
    // Both temperature cells and the temperature header in the chosen unit.
    void notify_temperature_unit_changed() override;
    // The keyboard's auto-repeat.
    void notify_animation_tick() override;

    // Opens the keyboard for the cell of `row` (0 lower, 1 upper) and `position` (0..9).
    void edit_limit(int row, int position);
    // Stores the entry `text` of a cell and shows the stored value again.
    void limit_entered(int row, int position, const char16_t* text);
    // Switches the temperature between degrees Celsius and Fahrenheit; the
    // Model reports the change on its next tick.
    void switch_temperature_unit();
    // Opens the format chooser on the settings' format.
    void edit_format();
    // Stores the format chosen in the chooser; the Model reports it on its next tick.
    void choose_format(int32_t format);

protected:
    limitsView& view;

private:
    void refresh_code_cell(int row, int position);
    void refresh_humidity_cell(int row);
    void refresh_temperature_cell(int row);
    bool fahrenheit() const;
};
