/*
 * Gives the side menu its behaviour on top of the base layout. The constructor sets up the battery
 * gauge, brings the slider in line with the stored brightness and chooses the buttons for the
 * variant. After that, ticks refresh the gauge and the buttons that depend on diagnostics mode,
 * while clicks become navigation requests and slider moves are written to the settings. Settings
 * and state are read through the bound Model on each use, so bind() takes effect at the next
 * access.
 */
#include "widgets/side_menu.h"

#include "ui/navigation.h"
#include "kit/Application.h"
#include "kit/TypedText.h"
#include "model/DeviceRecords.h"
#include "ui/battery_estimate.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {
// The gauge text ("~100%", "4h50") in the small font, centred below the battery.
constexpr int16_t gauge_width = 60;
constexpr int16_t frame_y = 4;
// The battery frame's body, inside its border: where the fill grows.
constexpr int16_t body_x = 3;
// The frame image sits at frame_y, so the body follows it when it moves: 4 + 3 = 7.
constexpr int16_t body_y = frame_y + 3;
constexpr int16_t body_width = 48;
constexpr int16_t body_height = 24;
constexpr int16_t text_y = 36;
constexpr int16_t text_height = 14;

int clamp_brightness(int value)
{
    if (value < side_menuBase::brightness_minimum) return side_menuBase::brightness_minimum;
    if (value > side_menuBase::brightness_maximum) return side_menuBase::brightness_maximum;
    return value;
}

// Does nothing when there is no navigation object, so a click is then simply ignored.
void request(void (Navigation::*go)())
{
    if (Navigation* nav = navigation()) (nav->*go)();
}
}  // namespace

side_menu::side_menu() : model_(Model::instance())
{
    tickCounter = 0;

    gauge.setPosition(10, 0, gauge_width, text_y + text_height);
    gauge.setName("batteryGauge");
    gauge.frontImage().setXY(0, frame_y);
    gauge.frontImage().setBitmap(BitmapId::battery_frame);
    // Starts with no width; setFullSize() below gives the extent of a full battery.
    gauge.fill().setPosition(body_x, body_y, 0, body_height);
    gauge.setFullSize(body_width, body_height);
    gauge.valueText().setPosition(0, text_y, 60, text_height);
    gauge.valueText().setTypedText(kit::TypedText(TextId::small_value));
    gauge.valueText().setColor(kit::colors::WHITE);
    gauge.valueText().setWrapping(false);
    gauge.update(0, true, 0);
    centre_gauge_text();

    DeviceSettings& s = device_settings();
    const int brightness = clamp_brightness(s.brightness_percent);
    brightnessSlider.setValue(brightness);
    // Stores the clamped value back, so the record and the slider agree even if the stored
    // brightness was out of range.
    s.brightness_percent = brightness;

    const bool diagnostics = (s.display_flags & display_diagnostics) != 0;
    const bool wrd6 = (s.hw_options & hw_wrd6) != 0;
    diagnosticsButton.setVisible(diagnostics && !wrd6);
    diagnosticsButton.invalidate();
    if (kit::Application* app = kit::Application::getInstance()) app->registerTimerWidget(*this);
    variantSwitch.setVisible(diagnostics);
    // This variant keeps the home button, the brightness slider and the USB indicator, plus the
    // variant switch in diagnostics mode. The gauge is never added, but it stays a live member
    // that the ticks go on updating.
    if (wrd6) {
        standbyGroup.setVisible(false);
        limitsButton.setVisible(false);
        helpButton.setVisible(false);
        settingsButton.setVisible(false);
        diagnosticsButton.setVisible(false);
    } else {
        add(gauge);
    }
    // With the counter at 0 this call is due at once, so the menu shows real battery values from
    // the start instead of the placeholders above. The next refresh comes ten ticks later.
    handleTickEvent();
}

void side_menu::initialize() { usbIndicator.initialize(); }

void side_menu::bind(Model* model)
{
    // A null model is ignored and the current one kept.
    if (model) model_ = model;
}

DeviceState& side_menu::device_state() { return model_ ? model_->device_state() : state; }
DeviceSettings& side_menu::device_settings() { return model_ ? model_->device_settings() : settings; }

void side_menu::handleTickEvent()
{
    const bool due = tickCounter % 10 == 0;
    // Restarts at 0 because incrementing INT32_MAX would be signed overflow. The only effect is
    // one short interval: the refresh at 2147483640 is followed by the next after 8 ticks, not 10.
    tickCounter = tickCounter == INT32_MAX ? 0 : tickCounter + 1;
    if (!due) return;
    const DeviceState& s = device_state();
    // In the WRD6 variant the gauge is not on the menu; updating it there
    // touches nothing on the display.
    gauge.update(s.battery_percent, s.battery_charging != 0,
                 battery_seconds_left(s.battery_charge_mah, s.discharge_current_a));
    centre_gauge_text();
    follow_diagnostics_mode();
}

void side_menu::centre_gauge_text()
{
    kit::TextAreaWithOneWildcard& text = gauge.valueText();
    // A text 40 wide gets x = (60 - 40) / 2 = 10; one wider than the gauge is cut to 60 and starts
    // at 0.
    int16_t width = text.getTextWidth();
    if (width > gauge_width) width = gauge_width;
    const auto x = static_cast<int16_t>((gauge_width - width) / 2);
    // Nothing moved, so no redraw is requested.
    if (x == text.getX() && width == text.getWidth()) return;
    text.setX(x);
    text.setWidth(width);
    // Redraws the whole gauge, since the text may have left pixels at its old place.
    gauge.invalidate();
}

// Compares before setting, so a redraw is requested only when a button really appears or
// disappears. The conditions must match those in the constructor.
void side_menu::follow_diagnostics_mode()
{
    const DeviceSettings& s = device_settings();
    const bool diagnostics = (s.display_flags & display_diagnostics) != 0;
    const bool wrd6 = (s.hw_options & hw_wrd6) != 0;
    const bool button = diagnostics && !wrd6;
    if (diagnosticsButton.isVisible() != button) {
        diagnosticsButton.setVisible(button);
        diagnosticsButton.invalidate();
    }
    if (variantSwitch.isVisible() != diagnostics) {
        variantSwitch.setVisible(diagnostics);
        variantSwitch.invalidate();
    }
}

void side_menu::homeButtonClicked()
{
    if (Navigation* nav = navigation()) nav->goto_home_screen();
}

void side_menu::settingsButtonClicked() { request(&Navigation::goto_settings_screen); }
void side_menu::diagnosticsButtonClicked() { request(&Navigation::goto_diagnostics_screen); }
void side_menu::limitsButtonClicked() { request(&Navigation::goto_limits_screen); }
void side_menu::helpButtonClicked() { request(&Navigation::goto_help_screen); }
void side_menu::standbyButtonClicked() { request(&Navigation::goto_standby_screen); }

void side_menu::variantSwitchClicked()
{
    DeviceSettings& s = device_settings();
    // XOR flips only the variant bit, so a second switch returns to the first variant. Clearing
    // the diagnostics flag also hides this switch until that mode is turned on again. Both
    // settings change before the splash screen is requested, so screens built afterwards see the
    // new variant.
    s.hw_options ^= hw_wrd6;
    s.display_flags &= ~display_diagnostics;
    request(&Navigation::goto_splash_screen);
}

void side_menu::brightnessChanged(int value) { device_settings().brightness_percent = clamp_brightness(value); }
