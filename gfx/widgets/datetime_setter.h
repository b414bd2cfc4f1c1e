#pragma once
// The date and time setter: the settings screen's modal panel that shows the
// device clock as local date and time in the time zone of `utc_offset`, and
// sets the zone, the date and the time, each cell on the screen's keyboard.
//
// Use:
//     datetime_setter setter{&keyboard};       // a member of the view, after its keyboard
//     add(setter);                             // hidden; over everything but the keyboard
//     setter.load(&state.clock, &settings.utc_offset);   // on activation and on every clock change
//     setter.show();                           // from the date and time row
// The close button hides it. Until the first load() (and without a keyboard)
// its cells do nothing.
//
// An entered date or time is clamped field by field (year 2020..2099, month
// 1..12, day 1..31 without regard to the month's length, hour 0..23, minute
// and second 0..59) and written to the clock in UTC with the zone in force; a
// day beyond the month's end rolls into the next month when the clock is
// shown again. The zone is read as an optional sign, digits, and an optional
// point and fraction, limited to -12..14 hours; anything else is UTC.
#include <cstdint>

#include "kit/Callback.h"
#include "widgets/datetime_setterBase.h"

class CustomKeyboard;

class datetime_setter : public datetime_setterBase {
public:
    static constexpr int32_t min_year = 2020;
    static constexpr int32_t max_year = 2099;
    static constexpr float min_zone_hours = -12.0f;
    static constexpr float max_zone_hours = 14.0f;

    explicit datetime_setter(CustomKeyboard* keyboard = nullptr);

    void set_keyboard(CustomKeyboard* keyboard) { keyboard_ = keyboard; }

    // Remembers the clock (UTC seconds, kept as an unsigned 32-bit count)
    // and the zone offset (seconds), and shows them as local date and time.
    void load(int32_t* clock, int32_t* offset);

    void show();
    void hide();

    // The local time being shown and edited.
    int32_t year_value() const { return fields_[year]; }
    int32_t month_value() const { return fields_[month]; }
    int32_t day_value() const { return fields_[day]; }
    int32_t hour_value() const { return fields_[hour]; }
    int32_t minute_value() const { return fields_[minute]; }
    int32_t second_value() const { return fields_[second]; }
    const char16_t* text(Field f) const { return texts[f]; }

    // The keyboard's completion for a date or time field, and for the zone.
    void field_entered(Field field);
    void zone_entered();

protected:
    void cellClicked(Field field) override;
    void closeClicked() override { hide(); }

private:
    void entry_confirmed();
    // Clamps the local fields and writes the clock.
    void apply();
    void show_fields();

    int32_t fields_[6] = {min_year, 1, 1, 0, 0, 0};
    int32_t* clock_ = nullptr;
    int32_t* offset_ = nullptr;
    CustomKeyboard* keyboard_;
    Field pending_ = zone;
    bool entry_open_ = false;
    kit::Callback<datetime_setter> keyboardAction_{this, &datetime_setter::entry_confirmed};
};
