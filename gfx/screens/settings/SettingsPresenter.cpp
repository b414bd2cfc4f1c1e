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
#include "texts/Texts.h"
#include "ui/float_display.h"
#include "ui/typed_number.h"
#include "wifi/WifiModuleStatus.h"
#include "texts/TextIds.h"

namespace {


constexpr int32_t sample_min_ml = 25;
constexpr int32_t sample_max_ml = 100;
constexpr int32_t flush_min_s = 30;
constexpr int32_t flush_max_s = 3600;
constexpr int32_t wait_max_s = 3600;
constexpr int32_t seconds_per_day = 86400;
constexpr int device_name_length = 31;

constexpr kit::Color calibration_black = kit::Color::rgb(0, 0, 0);
constexpr kit::Color calibration_red = kit::Color::rgb(255, 0, 0);

// The steps of the wait and repeat sliders: every value up to `single`,
// then 5 by 5 up to 30.
int32_t slider_step(int32_t v, int32_t single)
{
    if (v >= 30) return 30;
    if (v > single) return v - v % 5;
    return v;
}

void two_digits(Utf16Writer& w, int32_t v)
{
    if (v >= 0 && v < 10) w.put(u'0');
    w.number(v);
}

} // namespace

DeviceSettings& SettingsPresenter::s() { return model ? model->device_settings() : settings; }
DeviceState& SettingsPresenter::st() { return model ? model->device_state() : state; }
int32_t SettingsPresenter::test_type() const { return model ? model->device_settings().test_type : settings.test_type; }

void SettingsPresenter::set_toggle(kit::ToggleButton& t, bool on)
{
    t.forceState(on);
    t.invalidate();
}

void SettingsPresenter::activate()
{
    SettingsView& v = view;
    DeviceSettings& cfg = s();
    if (model) v.sideMenu.bind(model);

    v.resultLabelText.setWildcard(cfg.device_name.data());
    v.resultLabelText.invalidate();

    v.sampleValue.setWildcard(sampleText);
    notify_sample_volume_changed();
    v.sampleSlider.setValue(cfg.sample_volume_ml);

    v.flushValue.setWildcard(flushText);
    notify_flush_time_changed();
    v.flushSlider.setValue(cfg.flush_time_s);

    notify_repeat_count_changed();
    v.repeatSlider.setValue(cfg.repeat_count);
    notify_confirmations_changed();
    v.confirmationsSlider.setValue(cfg.confirmations);
    notify_bottle_size_changed();
    v.bottleSizeSlider.setValue(cfg.bottle_size_ml);
    notify_wait_time_changed();
    v.waitSlider.setValue(cfg.wait_time_s / 60);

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

    Utf16Writer(v.firmwareBuffer, SettingsViewBase::firmware_size).number(firmware_major).put(u'.').number(firmware_minor);
    Utf16Writer(v.serialBuffer, SettingsViewBase::serial_size).number(cfg.serial_number);
    v.firmwareText.invalidate();

    v.rhRow.setVisible((cfg.hw_options & hw_rh_sensor) != 0);
    v.rhRow.invalidate();

    notify_printer_option_changed();
    rebuild_summary();

    if ((cfg.hw_options & hw_wrd6) == 0) return;

    // The WRD6 variant: no test options; the rest in two columns.
    for (kit::Drawable* d : {static_cast<kit::Drawable*>(&v.resultLabelRow), static_cast<kit::Drawable*>(&v.resultFormatRow),
                             static_cast<kit::Drawable*>(&v.testTypeRow), static_cast<kit::Drawable*>(&v.bottleGroup),
                             static_cast<kit::Drawable*>(&v.continuousGroup), static_cast<kit::Drawable*>(&v.sampleRow)}) {
        d->setVisible(false);
    }
    v.rhRow.setXY(160, 100);
    v.dateTimeRow.setXY(160, 200);
    v.diagnosticsRow.setXY(160, 300);
    v.limitsRow.setXY(160, 400);
    v.languageRow.setXY(580, 100);
    v.simulationRow.setXY(580, 200);
    v.printingRow.setXY(580, 300);
    v.eraseLogRow.setXY(580, 400);
    // The icon rows show their captions beside the buttons.
    v.limitsRow.setWidth(380);
    v.printingRow.setWidth(380);
    v.eraseLogRow.setWidth(380);
    v.limitsCaption.setVisible(true);
    v.printingCaption.setVisible(true);
    v.eraseLogCaption.setVisible(true);
    v.wifiGroup.setVisible((cfg.hw_options & hw_wifi) != 0);
    v.getRootContainer().invalidate();
}

// ---- operations of the view -------------------------------------------------

void SettingsPresenter::toggle_rh_display()
{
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
    default:
        break;
    }
}

void SettingsPresenter::diagnostics_pressed()
{
    DeviceSettings& cfg = s();
    if (cfg.display_flags & display_diagnostics) {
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

void SettingsPresenter::open_keyboard(kit::TypedTextId prompt, void (SettingsPresenter::*handler)(), const char16_t* initial)
{
    pendingAction = kit::Callback<SettingsPresenter>(this, handler);
    view.keyboard.set_title(prompt);
    view.keyboard.show_for_input(pendingAction, initial);
    view.keyboard.invalidate();
}

void SettingsPresenter::open_number_keyboard(kit::TypedTextId prompt, void (SettingsPresenter::*handler)(), int32_t value)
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
    s().ui_flags |= ui_sample_volume_typed;
    open_number_keyboard(TextId::sample_volume_entry_title, &SettingsPresenter::sample_volume_entered, s().sample_volume_ml);
}

void SettingsPresenter::edit_flush_time()
{
    s().ui_flags |= ui_flush_time_typed;
    open_number_keyboard(TextId::flush_time_entry_title, &SettingsPresenter::flush_time_entered, s().flush_time_s);
}

void SettingsPresenter::edit_wait_time()
{
    s().ui_flags |= ui_wait_time_typed;
    open_number_keyboard(TextId::wait_time_entry_title, &SettingsPresenter::wait_time_entered, s().wait_time_s);
}

void SettingsPresenter::slider_moved(SettingsSlider slider, int value)
{
    DeviceSettings& cfg = s();
    switch (slider) {
    case SettingsSlider::sample:
        if ((cfg.test_type != test_bottle || (cfg.ui_flags & ui_manual_bottle_sample)) &&
            (cfg.hw_options & hw_wrd6) == 0 && (cfg.ui_flags & ui_sample_volume_typed) == 0) {
            cfg.sample_volume_ml = value <= 25 ? 25 : (value <= 75 ? 50 : 100);
            notify_sample_volume_changed();
        }
        break;
    case SettingsSlider::flush:
        if ((cfg.ui_flags & ui_flush_time_typed) == 0) {
            cfg.flush_time_s = value <= 45 ? 30 : (value <= 90 ? 60 : 120);
            notify_flush_time_changed();
        }
        break;
    case SettingsSlider::bottle_size:
        cfg.bottle_size_ml = value <= 150 ? 100 : (value <= 400 ? 200 : 500);
        notify_bottle_size_changed();
        break;
    case SettingsSlider::wait:
        if ((cfg.ui_flags & ui_wait_time_typed) == 0) {
            cfg.wait_time_s = (value <= 0 ? 0 : slider_step(value, 4)) * 60;
            notify_wait_time_changed();
        }
        break;
    case SettingsSlider::repeat:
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
    kit::Slider& k = view.slider(slider);
    k.setValue(stored);
    k.invalidate();
}

void SettingsPresenter::show_limits()
{
    if (Navigation* nav = navigation()) nav->goto_limits_screen();
}

// ---- keyboard completions ---------------------------------------------------

void SettingsPresenter::device_name_entered()
{
    const char16_t* text = view.keyboard.buffer();
    view.keyboard.hide();
    DeviceName& name = s().device_name;
    int i = 0;
    for (; i < device_name_length && text[i] != u'\0'; ++i) name[size_t(i)] = text[i];
    for (; i < int(name.size()); ++i) name[size_t(i)] = u'\0';
    view.resultLabelText.invalidate();
}

void SettingsPresenter::sample_volume_entered()
{
    const int32_t value = typed_number(view.keyboard.buffer(), sample_min_ml, sample_max_ml);
    view.keyboard.hide();
    s().sample_volume_ml = value;
    notify_sample_volume_changed();
    view.sampleSlider.setValue(value);
    view.sampleSlider.invalidate();
}

void SettingsPresenter::flush_time_entered()
{
    const int32_t low = test_type() == test_online_continuous ? 0 : flush_min_s;
    const int32_t value = typed_number(view.keyboard.buffer(), low, flush_max_s);
    view.keyboard.hide();
    s().flush_time_s = value;
    notify_flush_time_changed();
    view.flushSlider.setValue(value);
    view.flushSlider.invalidate();
}

void SettingsPresenter::wait_time_entered()
{
    const int32_t value = typed_number(view.keyboard.buffer(), 0, wait_max_s);
    view.keyboard.hide();
    s().wait_time_s = value;
    notify_wait_time_changed();
    view.waitSlider.setValue(value / 60);
    view.waitSlider.invalidate();
}

void SettingsPresenter::password_entered()
{
    const char16_t* text = view.keyboard.buffer();
    int i = 0;
    for (; i < password_size - 1 && text[i] != u'\0'; ++i) passwordEntry[i] = text[i];
    for (; i < password_size; ++i) passwordEntry[i] = u'\0';
    view.keyboard.hide();
    bool match = true;
    for (int k = 0; k < password_size; ++k) match = match && passwordEntry[k] == access_code[k];
    DeviceSettings& cfg = s();
    if (match) cfg.display_flags ^= display_diagnostics;
    std::fill(std::begin(passwordEntry), std::end(passwordEntry), u'\0');
    notify_diagnostics_mode_changed();
    if (cfg.display_flags & display_diagnostics) {
        if (Navigation* nav = navigation()) nav->goto_diagnostics_screen();
    }
}

// ---- listener operations ----------------------------------------------------

void SettingsPresenter::notify_tick()
{
    wifi_config& panel = view.wifiPanel;
    if (s().hw_options & hw_wifi) {
        if (panel.take_redraw_pending()) panel.invalidate();
        WifiModuleStatus& copy = panel.status_copy();
        const WifiModuleStatus& now = wifi_module_status;
        if (copy.link_state != now.link_state || std::strncmp(copy.sta_ip, now.sta_ip, sizeof now.sta_ip) != 0 ||
            std::strncmp(copy.ssid, now.ssid, sizeof now.ssid) != 0) {
            copy = now;
            panel.refresh_status();
        }
    }
    statusPoll.tick(application_milliseconds(), wifi_module_status);
}

void SettingsPresenter::notify_rh_display_changed()
{
    set_toggle(view.rhToggle, (s().ui_flags & ui_show_water_content) != 0);
}

void SettingsPresenter::notify_simulation_mode_changed()
{
    set_toggle(view.simulationToggle, (s().ui_flags & ui_simulation) != 0);
}

void SettingsPresenter::notify_verification_test_changed()
{
    set_toggle(view.verificationToggle, (s().ui_flags & ui_verification_test) != 0);
    rebuild_summary();
}

void SettingsPresenter::notify_manual_bottle_sample_changed()
{
    DeviceSettings& cfg = s();
    const bool manual = (cfg.ui_flags & ui_manual_bottle_sample) != 0;
    set_toggle(view.manualBottleToggle, manual);
    if (manual) {
        cfg.ui_flags &= ~ui_verification_test;
        set_toggle(view.verificationToggle, false);
    }
    view.bottleSizeRow.setVisible(!manual);
    rebuild_summary();
    view.bottleGroup.invalidate();
    notify_sample_volume_changed();
}

void SettingsPresenter::notify_stop_when_clean_changed()
{
    const DeviceSettings& cfg = s();
    const bool clean = (cfg.ui_flags & ui_stop_when_clean) != 0;
    const bool continuous = cfg.test_type == test_online_continuous;
    set_toggle(view.stopWhenCleanToggle, clean);
    view.stopWhenCleanRow.setVisible(continuous);
    view.stopAfterRow.setVisible(continuous && clean);
    if (continuous) view.repeatRow.setVisible(!clean);
    view.stopWhenCleanRow.invalidate();
    view.stopAfterRow.invalidate();
    view.repeatRow.invalidate();
}

void SettingsPresenter::notify_diagnostics_mode_changed()
{
    set_toggle(view.diagnosticsToggle, (s().display_flags & display_diagnostics) != 0);
}

void SettingsPresenter::notify_test_type_changed(int t)
{
    SettingsView& v = view;
    const kit::TypedTextId name = t == 1 ? TextId::test_type_online_continuous : (t == 2 ? TextId::test_type_bottle : TextId::test_type_online);
    v.testTypeText.setTypedText(kit::TypedText(name));
    v.testTypeText.invalidate();
    const bool wrd6 = (s().hw_options & hw_wrd6) != 0;
    v.continuousGroup.setVisible(!wrd6 && (t == 0 || t == 1));
    v.continuousGroup.invalidate();
    v.waitRow.setVisible(t == 1);
    v.repeatRow.setVisible(t == 1);
    v.bottleGroup.setVisible(!wrd6 && t == 2);
    v.verificationRow.setVisible(t == 2 && s().bottle_size_ml >= 500);
    v.bottleGroup.invalidate();
    notify_sample_volume_changed();
    rebuild_summary();
    notify_stop_when_clean_changed();
}

void SettingsPresenter::notify_bottle_fluid_required_changed()
{
    if (test_type() != test_bottle) return;
    format_whole_number(view.fluidBuffer, SettingsViewBase::fluid_size, st().fluid_required_ml);
    view.fluidRequiredText.invalidate();
}

void SettingsPresenter::notify_sample_volume_changed()
{
    const DeviceSettings& cfg = s();
    Utf16Writer(sampleText, text_size).number(cfg.sample_volume_ml).text("ml");
    const bool hidden_for_bottle = cfg.test_type == test_bottle && (cfg.ui_flags & ui_manual_bottle_sample) == 0;
    view.sampleRow.setVisible((cfg.hw_options & hw_wrd6) == 0 && !hidden_for_bottle);
    view.sampleRow.invalidate();
    rebuild_summary();
}

void SettingsPresenter::notify_flush_time_changed()
{
    Utf16Writer(flushText, text_size).number(s().flush_time_s).put(u's');
    view.flushValue.invalidate();
}

void SettingsPresenter::notify_wait_time_changed()
{
    Utf16Writer(view.waitBuffer, SettingsViewBase::count_size).number(s().wait_time_s / 60).put(u'm');
    view.waitValue.invalidate();
}

void SettingsPresenter::notify_repeat_count_changed()
{
    const int32_t count = s().repeat_count;
    if (count != 0) {
        view.repeatValue.setTypedText(kit::TypedText(TextId::settings_repeat_value));
        Utf16Writer(view.repeatBuffer, SettingsViewBase::count_size).number(count).put(u'x');
    } else {
        view.repeatValue.setTypedText(kit::TypedText(TextId::settings_repeat_endless));
    }
    view.repeatValue.invalidate();
}

void SettingsPresenter::notify_confirmations_changed()
{
    Utf16Writer(view.confirmationsBuffer, SettingsViewBase::count_size).number(s().confirmations);
    view.confirmationsValue.invalidate();
}

void SettingsPresenter::notify_bottle_size_changed()
{
    const DeviceSettings& cfg = s();
    Utf16Writer(view.bottleSizeBuffer, SettingsViewBase::bottle_size_size).number(cfg.bottle_size_ml);
    view.bottleSizeValue.invalidate();
    view.verificationRow.setVisible(cfg.test_type == test_bottle && cfg.bottle_size_ml > 499);
    view.verificationRow.invalidate();
    rebuild_summary();
}

void SettingsPresenter::notify_animation_tick() { view.keyboard.repeat_tick(); }

void SettingsPresenter::notify_clock_changed()
{
    DeviceState& now = st();
    DeviceSettings& cfg = s();
    view.dateTimeSetter.load(&now.clock, &cfg.utc_offset);
    const CalendarTime t = split_time(now.clock, cfg.utc_offset);
    Utf16Writer date(view.dateBuffer, SettingsViewBase::date_size);
    date.number(t.year).put(u'-');
    two_digits(date, t.month);
    date.put(u'-');
    two_digits(date, t.day);
    view.dateText.invalidate();

    char16_t zone[10] = {};
    format_utc_offset(zone, 10, cfg.utc_offset);
    Utf16Writer time(view.timeBuffer, SettingsViewBase::time_size);
    if (t.hour < 10) time.put(u' ');
    time.number(t.hour).put(u':');
    two_digits(time, t.minute);
    time.put(u':');
    two_digits(time, t.second);
    time.put(u' ').text(zone);
    view.timeText.invalidate();
}

void SettingsPresenter::notify_reporting_format_changed(int format)
{
    const kit::TypedTextId id = (format >= 0 && format <= 9) ? kit::TypedTextId(TextId::format_iso_4406 + format) : TextId::format_iso_4406;
    view.resultFormatText.setTypedText(kit::TypedText(id));
    view.resultFormatText.invalidate();
}

void SettingsPresenter::notify_print_automatically_changed()
{
    set_toggle(view.printToggles[2], (s().print_options & print_automatically) != 0);
}

void SettingsPresenter::notify_print_detailed_counts_changed()
{
    set_toggle(view.printToggles[0], (s().print_options & print_detailed_counts) != 0);
}

void SettingsPresenter::notify_print_test_reference_changed()
{
    set_toggle(view.printToggles[1], (s().print_options & print_test_reference) != 0);
}

void SettingsPresenter::notify_print_space_for_notes_changed()
{
    set_toggle(view.printToggles[3], (s().print_options & print_space_for_notes) != 0);
}

void SettingsPresenter::notify_calibration_due_changed()
{
    SettingsView& v = view;
    v.calibrationText.invalidate();
    v.uncalibratedText.invalidate();
    v.calibrationText.setVisible(false);
    v.uncalibratedText.setVisible(false);
    const int32_t due = s().calibration_due;
    if (due == no_date) {
        v.uncalibratedText.setVisible(true);
        v.uncalibratedText.invalidate();
        return;
    }
    // In 64 bits: a date far from the clock never wraps into the wrong sign.
    const int64_t days = (int64_t(due) - int64_t(st().clock)) / seconds_per_day;
    const CalendarTime d = split_time(due, s().utc_offset);
    Utf16Writer w(v.calibrationBuffer, SettingsViewBase::calibration_size);
    w.number(d.year).put(u'-');
    two_digits(w, d.month);
    w.put(u'-');
    two_digits(w, d.day);
    w.text(" : ").number(int32_t(std::clamp<int64_t>(days, 0, INT32_MAX)));
    v.calibrationText.setColor(days <= 0 ? calibration_red : calibration_black);
    v.calibrationText.setVisible(true);
    v.calibrationText.invalidate();
}

void SettingsPresenter::notify_printer_option_changed()
{
    const bool printer = (s().hw_options & hw_printer) != 0;
    view.printerImage.setVisible(printer);
    view.printerReadyImage.setVisible(printer);
    view.printingButton.setTouchable(printer);
    view.printerImage.invalidate();
    view.printerReadyImage.invalidate();
}

bool SettingsPresenter::apply_language()
{
    const int32_t language = s().language;
    if (language < 0 || language >= texts::language_count) return false;
    texts::set_language(language);
    return true;
}

void SettingsPresenter::notify_language_changed()
{
    apply_language();
    if (Navigation* nav = navigation()) nav->goto_settings_screen();
}

void SettingsPresenter::rebuild_summary()
{
    format_test_volumes(s(), view.summaryFlushBuffer, SettingsViewBase::summary_size, view.summarySampleBuffer,
                        SettingsViewBase::summary_size);
    view.summaryText.invalidate();
}
