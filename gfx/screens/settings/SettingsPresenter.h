#pragma once
// The logic of the settings screen. Every action of the user writes its
// `settings` field at once and then runs the listener operation that the
// Model raises for that change, so the screen follows immediately; the
// Model's own notification a tick later repeats the redraw harmlessly. The
// presenter keeps no copy of a setting: only the diagnostics code being
// typed and the keyboard's pending action. It shows everything through the
// view's named methods.
//
// While the screen is shown it asks the Wi-Fi module for its status at most
// every 500 ms of application time and keeps the Wi-Fi panel in step with
// the module's reported state.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"
#include "screens/settings/SettingsViewBase.h"
#include "wifi/WifiStatusPoll.h"

class SettingsView;
struct DeviceSettings;
struct DeviceState;

class SettingsPresenter : public kit::Presenter, public ModelListener {
public:
    static constexpr int text_size = 125;
    static constexpr int password_size = 16;
    // The diagnostics access code: four decimal digits.
    static constexpr char16_t access_code[password_size] = u"2706";
    static constexpr int32_t firmware_major = 4;
    static constexpr int32_t firmware_minor = 21;

    explicit SettingsPresenter(SettingsView& v) : view(v) {}

    void activate() override;
    // Leaving the screen stores the settings.
    void deactivate() override { store_settings(); }
    // Stores the settings. This program keeps nothing between runs: the
    // settings live in memory only, so there is nothing to write.
    void store_settings() {}

    // Operations of the view.
    void toggle_rh_display();
    void toggle_simulation();
    void toggle_verification_test();
    void toggle_manual_bottle_sample();
    void toggle_stop_when_clean();
    // bit: 1 detailed counts, 2 test reference, 4 automatically, 8 space for notes.
    void toggle_print_option(uint32_t bit);
    void diagnostics_pressed();
    void edit_device_name();
    void edit_sample_volume();
    void edit_flush_time();
    void edit_wait_time();
    void slider_moved(SettingsSlider slider, int value);
    void slider_pressed(SettingsSlider slider);
    void slider_released(SettingsSlider slider);
    void show_limits();
    // YES to "Erase Log": the stored results are erased.
    void erase_log();
    // The choosers' choices: stored at once, shown when the Model reports
    // them on its next tick (a language then builds the screen again).
    void choose_format(int32_t format);
    void choose_test_type(int32_t type);
    void choose_language(int32_t language);

    // Keyboard completions (each takes the keyboard's text and hides it).
    void device_name_entered();
    void sample_volume_entered();
    void flush_time_entered();
    void wait_time_entered();
    void password_entered();

    // ModelListener, in declaration order.
    void notify_tick() override;
    void notify_rh_display_changed() override;
    void notify_simulation_mode_changed() override;
    void notify_verification_test_changed() override;
    void notify_manual_bottle_sample_changed() override;
    void notify_stop_when_clean_changed() override;
    void notify_diagnostics_mode_changed() override;
    void notify_test_type_changed(int test_type) override;
    void notify_bottle_fluid_required_changed() override;
    void notify_sample_volume_changed() override;
    void notify_flush_time_changed() override;
    void notify_wait_time_changed() override;
    void notify_repeat_count_changed() override;
    void notify_confirmations_changed() override;
    void notify_bottle_size_changed() override;
    void notify_animation_tick() override;
    void notify_clock_changed() override;
    void notify_reporting_format_changed(int format) override;
    void notify_print_automatically_changed() override;
    void notify_print_detailed_counts_changed() override;
    void notify_print_test_reference_changed() override;
    void notify_print_space_for_notes_changed() override;
    void notify_calibration_due_changed() override;
    void notify_printer_option_changed() override;
    void notify_language_changed() override;

    const char16_t* password_entry() const { return passwordEntry; }

protected:
    SettingsView& view;

private:
    DeviceSettings& s();
    DeviceState& st();
    void open_keyboard(kit::TypedTextId prompt, void (SettingsPresenter::*handler)(), const char16_t* initial);
    void open_number_keyboard(kit::TypedTextId prompt, void (SettingsPresenter::*handler)(), int32_t value);
    void rebuild_summary();
    bool apply_language();
    int32_t test_type() const;

    char16_t passwordEntry[password_size] = {};
    kit::Callback<SettingsPresenter> pendingAction;
    WifiStatusPoll statusPoll;
};
