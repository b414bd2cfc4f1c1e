/*
 * Runs the settings screen: it edits the device settings in place and tells the view what to show.
 * A toggle or slider changes a field through s() and calls the matching notify_ method, which
 * reads the field back and redraws it; activate() uses the same methods for the first drawing.
 * Format, test type and language are merely stored, and their display follows with the
 * notification. A keyboard entry takes two stages: an edit_ method opens the keyboard with a
 * handler in pendingAction, and that _entered method takes the text. The typed flags in ui_flags
 * decide whether slider moves count.
 */
#include "screens/settings/SettingsPresenter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui/navigation.h"
#include "ui/test_volumes.h"
#include "codes/TimeText.h"
#include "codes/Utf16Writer.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "screens/settings/SettingsView.h"
#include "texts/TextIds.h"
#include "texts/Texts.h"
#include "ui/calibration_days.h"
#include "ui/float_display.h"
#include "ui/typed_number.h"
#include "wifi/WifiModuleStatus.h"

namespace {


// Limits of the typed entries, which reach further than the slider stops: the sliders give 25, 50
// or 100 ml, 30, 60 or 120 s of flushing and at most 30 minutes of waiting, the keyboard any
// volume between and up to 3600 s for either time.
constexpr int32_t sample_min_ml = 25;
constexpr int32_t sample_max_ml = 100;
constexpr int32_t flush_min_s = 30;
constexpr int32_t flush_max_s = 3600;
constexpr int32_t wait_max_s = 3600;
constexpr int device_name_length = 31;

// The steps of the wait and repeat sliders: every value up to `single`,
// then 5 by 5 up to 30.
int32_t slider_step(int32_t v, int32_t single)
{
    // With `single` at 4, 3 stays 3, 9 becomes 5, 17 becomes 15 and 42 becomes 30: rounding is
    // downwards.
    if (v >= 30) return 30;
    if (v > single) return v - v % 5;
    return v;
}

void two_digits(Utf16Writer& w, int32_t v)
{
    // 7 is written "07"; a value of 10 or more is not cut to two digits, and a negative one gets
    // no zero.
    if (v >= 0 && v < 10) w.put(u'0');
    w.number(v);
}

}  // namespace

// With a model bound this is its live record, so an assignment through it changes the device's
// settings directly, with no separate step to apply them. Without one, the presenter's own record
// stands in.
DeviceSettings& SettingsPresenter::s() { return model ? model->device_settings() : settings; }
DeviceState& SettingsPresenter::st() { return model ? model->device_state() : state; }
// Written out because s() is not const and cannot be called from here.
int32_t SettingsPresenter::test_type() const { return model ? model->device_settings().test_type : settings.test_type; }

void SettingsPresenter::activate()
{
    DeviceSettings& cfg = s();
    if (model) view.connect_side_menu(model);

    view.show_device_name(cfg.device_name.data());

    notify_sample_volume_changed();
    // The notify_ method redraws the text and leaves the slider alone, because it also runs from
    // slider_moved(), where setting the position would pull the knob from under the finger. So the
    // position is set separately here and for the sliders below.
    view.show_slider(SettingsSlider::sample, cfg.sample_volume_ml);
    notify_flush_time_changed();
    view.show_slider(SettingsSlider::flush, cfg.flush_time_s);

    notify_repeat_count_changed();
    view.show_slider(SettingsSlider::repeat, cfg.repeat_count);
    notify_confirmations_changed();
    view.show_slider(SettingsSlider::confirmations, cfg.confirmations);
    notify_bottle_size_changed();
    view.show_slider(SettingsSlider::bottle_size, cfg.bottle_size_ml);
    notify_wait_time_changed();
    // The setting is in seconds, the slider in minutes: 300 gives 5.
    view.show_slider(SettingsSlider::wait, cfg.wait_time_s / 60);

    notify_print_automatically_changed();
    notify_print_detailed_counts_changed();
    notify_print_test_reference_changed();
    notify_print_space_for_notes_changed();

    notify_rh_display_changed();
    notify_simulation_mode_changed();
    notify_verification_test_changed();
    notify_manual_bottle_sample_changed();

    notify_reporting_format_changed(cfg.reporting_format);
    notify_test_type_changed(cfg.test_type);

    notify_clock_changed();
    notify_diagnostics_mode_changed();
    notify_calibration_due_changed();

    apply_language();  // the screen is being built in it already: no new request
    notify_bottle_fluid_required_changed();

    char16_t firmware[SettingsViewBase::firmware_size];
    char16_t serial[SettingsViewBase::serial_size];
    Utf16Writer(firmware, SettingsViewBase::firmware_size).number(firmware_major).put(u'.').number(firmware_minor);
    Utf16Writer(serial, SettingsViewBase::serial_size).number(cfg.serial_number);
    view.show_firmware(firmware, serial);

    view.show_row(SettingsRow::rh, (cfg.hw_options & hw_rh_sensor) != 0);

    notify_printer_option_changed();
    rebuild_summary();

    // Comes after the rows have been shown or hidden one by one, so the layout meets their final
    // state.
    if ((cfg.hw_options & hw_wrd6) != 0) view.use_wrd6_layout((cfg.hw_options & hw_wifi) != 0);
}

// ---- operations of the view -------------------------------------------------

void SettingsPresenter::toggle_rh_display()
{
    // Flips the stored bit first and then redraws from it, so the toggle shows the setting and not
    // the touch. The four toggles after this one work the same way.
    s().ui_flags ^= ui_show_water_content;
    notify_rh_display_changed();
}

void SettingsPresenter::toggle_simulation()
{
    s().ui_flags ^= ui_simulation;
    notify_simulation_mode_changed();
}

void SettingsPresenter::toggle_verification_test()
{
    s().ui_flags ^= ui_verification_test;
    notify_verification_test_changed();
}

void SettingsPresenter::toggle_manual_bottle_sample()
{
    s().ui_flags ^= ui_manual_bottle_sample;
    notify_manual_bottle_sample_changed();
}

void SettingsPresenter::toggle_stop_when_clean()
{
    s().ui_flags ^= ui_stop_when_clean;
    notify_stop_when_clean_changed();
}

void SettingsPresenter::toggle_print_option(uint32_t bit)
{
    // Just the four known options are let through; any other value leaves print_options untouched.
    // The flip comes before the notification, which reads the bit back.
    switch (bit) {
    case print_detailed_counts:
        s().print_options ^= bit;
        notify_print_detailed_counts_changed();
        break;
    case print_test_reference:
        s().print_options ^= bit;
        notify_print_test_reference_changed();
        break;
    case print_automatically:
        s().print_options ^= bit;
        notify_print_automatically_changed();
        break;
    case print_space_for_notes:
        s().print_options ^= bit;
        notify_print_space_for_notes_changed();
        break;
    default: break;
    }
}

void SettingsPresenter::diagnostics_pressed()
{
    DeviceSettings& cfg = s();
    if (cfg.display_flags & display_diagnostics) {
        // On a WRD6 the mode stays on and a press leads to the diagnostics screen again; elsewhere
        // the press turns the mode off, and turning it on takes the code again.
        if (cfg.hw_options & hw_wrd6) {
            if (Navigation* nav = navigation()) nav->goto_diagnostics_screen();
        } else {
            cfg.display_flags &= ~display_diagnostics;
            notify_diagnostics_mode_changed();
        }
        return;
    }
    // The toggle shows the mode, not the press, until the code is right.
    notify_diagnostics_mode_changed();
    open_keyboard(TextId::diagnostics_password_title, &SettingsPresenter::password_entered, passwordEntry);
}

void SettingsPresenter::open_keyboard(kit::TypedTextId prompt, void (SettingsPresenter::*handler)(),
                                      const char16_t* initial)
{
    // The view gets a reference to pendingAction, so it is a member that outlives this call. There
    // is one for all entries: opening a keyboard again replaces the handler of the entry before.
    pendingAction = kit::Callback<SettingsPresenter>(this, handler);
    view.open_keyboard(prompt, pendingAction, initial);
}

void SettingsPresenter::open_number_keyboard(kit::TypedTextId prompt, void (SettingsPresenter::*handler)(),
                                             int32_t value)
{
    char16_t initial[text_size] = {};
    Utf16Writer(initial, text_size).number(value);
    open_keyboard(prompt, handler, initial);
}

void SettingsPresenter::edit_device_name()
{
    open_keyboard(TextId::label_entry_title, &SettingsPresenter::device_name_entered, s().device_name.data());
}

void SettingsPresenter::edit_sample_volume()
{
    // Set before the keyboard opens: from here until the slider is pressed, slider_moved() ignores
    // the sample slider, so a typed 40 ml is not snapped to 50. The flush and wait entries below
    // use their own flags alike.
    s().ui_flags |= ui_sample_volume_typed;
    open_number_keyboard(TextId::sample_volume_entry_title, &SettingsPresenter::sample_volume_entered,
                         s().sample_volume_ml);
}

void SettingsPresenter::edit_flush_time()
{
    s().ui_flags |= ui_flush_time_typed;
    open_number_keyboard(TextId::flush_time_entry_title, &SettingsPresenter::flush_time_entered, s().flush_time_s);
}

void SettingsPresenter::edit_wait_time()
{
    s().ui_flags |= ui_wait_time_typed;
    // Typed in seconds, unlike the slider's minutes.
    open_number_keyboard(TextId::wait_time_entry_title, &SettingsPresenter::wait_time_entered, s().wait_time_s);
}

void SettingsPresenter::slider_moved(SettingsSlider slider, int value)
{
    DeviceSettings& cfg = s();
    switch (slider) {
    case SettingsSlider::sample:
        // Apart from the typed flag, this is the condition under which
        // notify_sample_volume_changed() shows the row: a hidden slider must not change the
        // volume. Keep the two in step.
        if ((cfg.test_type != test_bottle || (cfg.ui_flags & ui_manual_bottle_sample)) &&
            (cfg.hw_options & hw_wrd6) == 0 && (cfg.ui_flags & ui_sample_volume_typed) == 0) {
            // The middle stop takes everything from 26 to 75, so 30 already gives 50 ml, and 76
            // gives 100.
            cfg.sample_volume_ml = value <= 25 ? 25 : (value <= 75 ? 50 : 100);
            notify_sample_volume_changed();
        }
        break;
    case SettingsSlider::flush:
        if ((cfg.ui_flags & ui_flush_time_typed) == 0) {
            // The limits lie midway between the stops: 45 still gives 30 s, 46 gives 60 and 91
            // gives 120.
            cfg.flush_time_s = value <= 45 ? 30 : (value <= 90 ? 60 : 120);
            notify_flush_time_changed();
        }
        break;
    case SettingsSlider::bottle_size:
        // The bottle size has no typed entry, so there is no flag to heed. 150 gives 100 ml, 151
        // gives 200 and 401 gives 500.
        cfg.bottle_size_ml = value <= 150 ? 100 : (value <= 400 ? 200 : 500);
        notify_bottle_size_changed();
        break;
    case SettingsSlider::wait:
        if ((cfg.ui_flags & ui_wait_time_typed) == 0) {
            // Single minutes up to 4, then steps of 5, stored in seconds: 7 becomes 5 minutes, so
            // 300. A position below 0 counts as 0.
            cfg.wait_time_s = (value <= 0 ? 0 : slider_step(value, 4)) * 60;
            notify_wait_time_changed();
        }
        break;
    case SettingsSlider::repeat:
        // 0 stands for endless, and position 1 is folded into it, so the counted repeats start at
        // 2. Single steps go up to 9; after that 13 gives 10.
        cfg.repeat_count = value <= 1 ? 0 : slider_step(value, 9);
        notify_repeat_count_changed();
        break;
    case SettingsSlider::confirmations:
        cfg.confirmations = std::clamp(value, 0, 10);
        notify_confirmations_changed();
        break;
    }
}

void SettingsPresenter::slider_pressed(SettingsSlider slider)
{
    DeviceSettings& cfg = s();
    // Touching a slider takes control back from the typed value. The flag has to be cleared before
    // the first move arrives, or slider_moved() would drop that move. The other sliders have no
    // typed entry and need nothing here.
    if (slider == SettingsSlider::sample) cfg.ui_flags &= ~ui_sample_volume_typed;
    else if (slider == SettingsSlider::flush) cfg.ui_flags &= ~ui_flush_time_typed;
    else if (slider == SettingsSlider::wait) cfg.ui_flags &= ~ui_wait_time_typed;
}

void SettingsPresenter::slider_released(SettingsSlider slider)
{
    const DeviceSettings& cfg = s();
    int32_t stored = 0;
    switch (slider) {
    case SettingsSlider::sample: stored = cfg.sample_volume_ml; break;
    case SettingsSlider::flush: stored = cfg.flush_time_s; break;
    case SettingsSlider::bottle_size: stored = cfg.bottle_size_ml; break;
    case SettingsSlider::wait: stored = cfg.wait_time_s / 60; break;
    case SettingsSlider::repeat: stored = cfg.repeat_count; break;
    case SettingsSlider::confirmations: stored = cfg.confirmations; break;
    }
    // Puts the knob on what was stored, not where the finger left it: released at 60, the sample
    // slider goes to 50. Where the moves were ignored, it returns to the old value.
    view.show_slider(slider, stored);
}

void SettingsPresenter::show_limits()
{
    if (Navigation* nav = navigation()) nav->goto_limits_screen();
}

void SettingsPresenter::erase_log() { model->erase_history(); }

// Stores the choice without redrawing; the name on screen changes when
// notify_reporting_format_changed() is called. The two choices below likewise wait for their
// notifications.
void SettingsPresenter::choose_format(int32_t format) { s().reporting_format = format; }

void SettingsPresenter::choose_test_type(int32_t type) { s().test_type = type; }

void SettingsPresenter::choose_language(int32_t language) { s().language = language; }

// ---- keyboard completions ---------------------------------------------------

void SettingsPresenter::device_name_entered()
{
    const char16_t* text = view.keyboard_text();
    view.close_keyboard();
    DeviceName& name = s().device_name;
    int i = 0;
    // Takes at most 31 characters. The loop after it clears the rest of the array, so no tail of a
    // longer former name remains.
    for (; i < device_name_length && text[i] != u'\0'; ++i) name[size_t(i)] = text[i];
    for (; i < int(name.size()); ++i) name[size_t(i)] = u'\0';
    view.show_device_name(name.data());
}

void SettingsPresenter::sample_volume_entered()
{
    // The entry is kept as a value between the limits, not snapped to 25, 50 or 100. The slider is
    // set at the end because the notification redraws just the text and the row.
    const int32_t value = typed_number(view.keyboard_text(), sample_min_ml, sample_max_ml);
    view.close_keyboard();
    s().sample_volume_ml = value;
    notify_sample_volume_changed();
    view.show_slider(SettingsSlider::sample, value);
}

void SettingsPresenter::flush_time_entered()
{
    // A continuous online test may go without flushing, so its range starts at 0; the other types
    // start at 30 s.
    const int32_t low = test_type() == test_online_continuous ? 0 : flush_min_s;
    const int32_t value = typed_number(view.keyboard_text(), low, flush_max_s);
    view.close_keyboard();
    s().flush_time_s = value;
    notify_flush_time_changed();
    view.show_slider(SettingsSlider::flush, value);
}

void SettingsPresenter::wait_time_entered()
{
    const int32_t value = typed_number(view.keyboard_text(), 0, wait_max_s);
    view.close_keyboard();
    // Kept to the second, while label and slider show whole minutes, rounded down: 90 is stored
    // and "1m" appears.
    s().wait_time_s = value;
    notify_wait_time_changed();
    view.show_slider(SettingsSlider::wait, value / 60);
}

void SettingsPresenter::password_entered()
{
    const char16_t* text = view.keyboard_text();
    int i = 0;
    // Stops one short of the buffer, and the next loop fills up with zeros. The comparison can
    // then run over the whole array, so a code typed in part does not pass on its first
    // characters.
    for (; i < password_size - 1 && text[i] != u'\0'; ++i) passwordEntry[i] = text[i];
    for (; i < password_size; ++i) passwordEntry[i] = u'\0';
    view.close_keyboard();
    bool match = true;
    for (int k = 0; k < password_size; ++k) match = match && passwordEntry[k] == access_code[k];
    DeviceSettings& cfg = s();
    // diagnostics_pressed() opens the prompt while the flag is off, so flipping it here turns the
    // mode on.
    if (match) cfg.display_flags ^= display_diagnostics;
    // Cleared whether or not it matched: the same buffer is the initial text of the next prompt,
    // which would otherwise show the last attempt.
    std::fill(std::begin(passwordEntry), std::end(passwordEntry), u'\0');
    notify_diagnostics_mode_changed();
    if (cfg.display_flags & display_diagnostics) {
        if (Navigation* nav = navigation()) nav->goto_diagnostics_screen();
    }
}

// ---- listener operations ----------------------------------------------------

void SettingsPresenter::notify_tick()
{
    // The view follows the module's status where the wifi option is fitted; the poll below is
    // ticked either way.
    if (s().hw_options & hw_wifi) view.follow_wifi_status(wifi_module_status);
    statusPoll.tick(application_milliseconds(), wifi_module_status);
}

void SettingsPresenter::notify_rh_display_changed()
{
    view.show_toggle(SettingsToggle::rh, (s().ui_flags & ui_show_water_content) != 0);
}

void SettingsPresenter::notify_simulation_mode_changed()
{
    view.show_toggle(SettingsToggle::simulation, (s().ui_flags & ui_simulation) != 0);
}

void SettingsPresenter::notify_verification_test_changed()
{
    view.show_toggle(SettingsToggle::verification, (s().ui_flags & ui_verification_test) != 0);
    rebuild_summary();
}

void SettingsPresenter::notify_manual_bottle_sample_changed()
{
    DeviceSettings& cfg = s();
    const bool manual = (cfg.ui_flags & ui_manual_bottle_sample) != 0;
    view.show_toggle(SettingsToggle::manual_bottle, manual);
    if (manual) {
        // Manual sampling switches the verification test off in the settings themselves, not just
        // on screen. Switching manual sampling off again does not bring it back.
        cfg.ui_flags &= ~ui_verification_test;
        view.show_toggle(SettingsToggle::verification, false);
    }
    // In a bottle test the bottle size and the sample volume trade places: manual sampling hides
    // the one row and shows the other. The sample row's visibility hangs on the same flag, hence
    // the call at the end.
    view.show_row(SettingsRow::bottle_size, !manual);
    rebuild_summary();
    notify_sample_volume_changed();
}

void SettingsPresenter::notify_stop_when_clean_changed()
{
    const DeviceSettings& cfg = s();
    const bool clean = (cfg.ui_flags & ui_stop_when_clean) != 0;
    const bool continuous = cfg.test_type == test_online_continuous;
    view.show_toggle(SettingsToggle::stop_when_clean, clean);
    view.show_row(SettingsRow::stop_when_clean, continuous);
    view.show_row(SettingsRow::stop_after, continuous && clean);
    // In a continuous test the repeat row and the stop-after row take turns, depending on the
    // flag. For the other types the repeat row stays as notify_test_type_changed() left it.
    if (continuous) view.show_row(SettingsRow::repeat, !clean);
}

void SettingsPresenter::notify_diagnostics_mode_changed()
{
    view.show_toggle(SettingsToggle::diagnostics, (s().display_flags & display_diagnostics) != 0);
}

// The rows here go by `t`, while the methods called at the end read the type from the settings, so
// the settings must already hold `t` when this runs.
void SettingsPresenter::notify_test_type_changed(int t)
{
    view.show_test_type(t == 1 ? TextId::test_type_online_continuous
                               : (t == 2 ? TextId::test_type_bottle : TextId::test_type_online));
    const bool wrd6 = (s().hw_options & hw_wrd6) != 0;
    view.show_row(SettingsRow::continuous_group, !wrd6 && (t == 0 || t == 1));
    view.show_row(SettingsRow::wait, t == 1);
    view.show_row(SettingsRow::repeat, t == 1);
    view.show_row(SettingsRow::bottle_group, !wrd6 && t == 2);
    // The same limit as the "> 499" in notify_bottle_size_changed(); of the slider's stops, 500 ml
    // alone reaches it. Change both together.
    view.show_row(SettingsRow::verification, t == 2 && s().bottle_size_ml >= 500);
    notify_sample_volume_changed();
    rebuild_summary();
    // Has to come after the repeat row was shown above, because it hides that row again when a
    // continuous test stops when clean.
    notify_stop_when_clean_changed();
}

void SettingsPresenter::notify_bottle_fluid_required_changed()
{
    if (test_type() != test_bottle) return;
    char16_t text[SettingsViewBase::fluid_size];
    format_whole_number(text, SettingsViewBase::fluid_size, st().fluid_required_ml);
    view.show_value(SettingsValue::fluid_required, text);
}

void SettingsPresenter::notify_sample_volume_changed()
{
    const DeviceSettings& cfg = s();
    char16_t text[SettingsView::value_size];
    Utf16Writer(text, SettingsView::value_size).number(cfg.sample_volume_ml).text("ml");
    view.show_value(SettingsValue::sample, text);
    const bool hidden_for_bottle = cfg.test_type == test_bottle && (cfg.ui_flags & ui_manual_bottle_sample) == 0;
    view.show_row(SettingsRow::sample, (cfg.hw_options & hw_wrd6) == 0 && !hidden_for_bottle);
    rebuild_summary();
}

void SettingsPresenter::notify_flush_time_changed()
{
    char16_t text[SettingsView::value_size];
    Utf16Writer(text, SettingsView::value_size).number(s().flush_time_s).put(u's');
    view.show_value(SettingsValue::flush, text);
}

void SettingsPresenter::notify_wait_time_changed()
{
    char16_t text[SettingsViewBase::count_size];
    Utf16Writer(text, SettingsViewBase::count_size).number(s().wait_time_s / 60).put(u'm');
    view.show_value(SettingsValue::wait, text);
}

void SettingsPresenter::notify_repeat_count_changed()
{
    const int32_t count = s().repeat_count;
    // Endless has a text of its own without a number, hence the null in place of one.
    if (count == 0) {
        view.show_repeat(TextId::settings_repeat_endless, nullptr);
        return;
    }
    char16_t text[SettingsViewBase::count_size];
    Utf16Writer(text, SettingsViewBase::count_size).number(count).put(u'x');
    view.show_repeat(TextId::settings_repeat_value, text);
}

void SettingsPresenter::notify_confirmations_changed()
{
    char16_t text[SettingsViewBase::count_size];
    Utf16Writer(text, SettingsViewBase::count_size).number(s().confirmations);
    view.show_value(SettingsValue::confirmations, text);
}

void SettingsPresenter::notify_bottle_size_changed()
{
    const DeviceSettings& cfg = s();
    char16_t text[SettingsViewBase::bottle_size_size];
    Utf16Writer(text, SettingsViewBase::bottle_size_size).number(cfg.bottle_size_ml);
    view.show_value(SettingsValue::bottle_size, text);
    view.show_row(SettingsRow::verification, cfg.test_type == test_bottle && cfg.bottle_size_ml > 499);
    rebuild_summary();
}

void SettingsPresenter::notify_animation_tick() { view.keyboard_repeat_tick(); }

void SettingsPresenter::notify_clock_changed()
{
    DeviceState& now = st();
    DeviceSettings& cfg = s();
    view.load_date_time(&now.clock, &cfg.utc_offset);
    // The offset goes into the split, so date and time are local; the same offset is written
    // behind the time as its zone.
    const CalendarTime t = split_time(now.clock, cfg.utc_offset);
    char16_t dateText[SettingsViewBase::date_size];
    Utf16Writer date(dateText, SettingsViewBase::date_size);
    date.number(t.year).put(u'-');
    two_digits(date, t.month);
    date.put(u'-');
    two_digits(date, t.day);
    view.show_value(SettingsValue::date, dateText);

    // Room for the longest zone text, "UTC -11.8h".
    constexpr int zone_size = 12;
    char16_t zone[zone_size] = {};
    format_utc_offset(zone, zone_size, cfg.utc_offset);
    char16_t timeText[SettingsViewBase::time_size];
    Utf16Writer time(timeText, SettingsViewBase::time_size);
    // The hour is padded with a space, minutes and seconds with a zero, as in " 7:05:09", so the
    // text keeps its number of characters when the hour reaches 10.
    if (t.hour < 10) time.put(u' ');
    time.number(t.hour).put(u':');
    two_digits(time, t.minute);
    time.put(u':');
    two_digits(time, t.second);
    time.put(u' ').text(zone);
    view.show_value(SettingsValue::time, timeText);

    // The days remaining follow the clock (a changed clock, or midnight of
    // the due date passing).
    notify_calibration_due_changed();
}

void SettingsPresenter::notify_reporting_format_changed(int format)
{
    // Relies on the ten format names having consecutive text ids in the order of the format
    // numbers: 3 picks the fourth. A number outside 0 to 9 falls back to the first.
    const kit::TypedTextId id =
        (format >= 0 && format <= 9) ? kit::TypedTextId(TextId::format_iso_4406 + format) : TextId::format_iso_4406;
    view.show_format_name(id);
}

void SettingsPresenter::notify_print_automatically_changed()
{
    view.show_toggle(SettingsToggle::print_automatically, (s().print_options & print_automatically) != 0);
}

void SettingsPresenter::notify_print_detailed_counts_changed()
{
    view.show_toggle(SettingsToggle::print_detailed_counts, (s().print_options & print_detailed_counts) != 0);
}

void SettingsPresenter::notify_print_test_reference_changed()
{
    view.show_toggle(SettingsToggle::print_test_reference, (s().print_options & print_test_reference) != 0);
}

void SettingsPresenter::notify_print_space_for_notes_changed()
{
    view.show_toggle(SettingsToggle::print_space_for_notes, (s().print_options & print_space_for_notes) != 0);
}

void SettingsPresenter::notify_calibration_due_changed()
{
    const int32_t due = s().calibration_due;
    // Without a due date there is nothing to count down, so this leaves before any date is worked
    // out.
    if (due == no_date) {
        view.show_calibration(nullptr, false);
        return;
    }
    const int32_t days = calibration_days(due, st().clock);
    const CalendarTime d = split_time(due, s().utc_offset);
    char16_t text[SettingsViewBase::calibration_size];
    Utf16Writer w(text, SettingsViewBase::calibration_size);
    w.number(d.year).put(u'-');
    two_digits(w, d.month);
    w.put(u'-');
    two_digits(w, d.day);
    // Overdue days read as 0 and not as a negative number: -3 gives "2031-04-07 : 0". The flag in
    // the next call goes by the unclamped days and is already set on 0.
    w.text(" : ").number(std::max(days, 0));
    view.show_calibration(text, days <= 0);
}

void SettingsPresenter::notify_printer_option_changed() { view.show_printer((s().hw_options & hw_printer) != 0); }

bool SettingsPresenter::apply_language()
{
    const int32_t language = s().language;
    // A number that is no known language leaves the texts as they are; the result tells the caller
    // whether the switch was made.
    if (!texts::is_language(language)) return false;
    texts::set_language(language);
    return true;
}

void SettingsPresenter::notify_language_changed()
{
    apply_language();
    // Opens the settings screen anew so that it is built with the new texts. activate() calls
    // apply_language() and not this method, as otherwise opening the screen would request it once
    // more.
    if (Navigation* nav = navigation()) nav->goto_settings_screen();
}

void SettingsPresenter::rebuild_summary()
{
    char16_t flush[SettingsViewBase::summary_size];
    char16_t sample[SettingsViewBase::summary_size];
    // Works from the settings afresh and keeps nothing, so being called twice in a row, as by
    // notify_manual_bottle_sample_changed(), merely repeats the drawing.
    format_test_volumes(s(), flush, SettingsViewBase::summary_size, sample, SettingsViewBase::summary_size);
    view.show_summary(flush, sample);
}
