/*
 * Places the side menu's controls and routes their events. The constructor positions the buttons,
 * the brightness slider, the standby group and the USB indicator, and connects them to two shared
 * callbacks. buttonClicked() and sliderValueChanged() then pass each event to a handler that the
 * derived menu overrides, so this class holds layout and dispatch but no screen logic.
 */
#include "widgets/side_menuBase.h"

#include "kit/BitmapDatabase.h"
#include "kit/Color.h"
#include "kit/TypedText.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

// A 60 x 60 icon_button with `icon` centred on it.
void place_icon_button(kit::ButtonWithIcon& button, int16_t x, int16_t y, kit::BitmapId icon, const char* name)
{
    button.setXY(x, y);
    // The same bitmap serves both states, as does the icon below, so these buttons look alike
    // pressed and released.
    button.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    button.setIconBitmaps(icon, icon);
    // Centres the icon: one 40 wide on a 60-wide button goes to x = (60 - 40) / 2 = 10. The
    // background bitmaps must be set first, because setXY() gives the button no size. If the icon
    // is not in the database, its position is left alone.
    if (const kit::BitmapData* bitmap = kit::BitmapDatabase::bitmap(icon)) {
        button.setIconXY(int16_t((button.getWidth() - bitmap->width) / 2),
                         int16_t((button.getHeight() - bitmap->height) / 2));
    }
    button.setName(name);
}
}  // namespace

// Both callbacks are bound to this object, so the menu must stay at the same address while its
// controls can fire.
side_menuBase::side_menuBase()
    : buttonCallback(this, &side_menuBase::buttonClicked), sliderCallback(this, &side_menuBase::sliderValueChanged)
{
    setPosition(screen_x, 0, width, height);
    setName("sideMenu");

    background.setPosition(0, 0, 128, 600);
    background.setColor(kit::Color::rgb(64, 64, 64));
    background.setBorderColor(kit::Color::rgb(64, 64, 64));
    background.setVisible(false);
    background.setName("background");
    add(background);

    // The buttons form a column of 60-pixel slots without gaps: limits at 240, diagnostics 300,
    // help 360, variant switch 420, settings 480 and home 540, which ends at 600. A hidden button
    // leaves its slot empty; the others do not move up.
    place_icon_button(homeButton, 10, 540, BitmapId::home, "homeButton");
    homeButton.setAction(buttonCallback);
    add(homeButton);
    place_icon_button(settingsButton, 10, 480, BitmapId::settings, "settingsButton");
    settingsButton.setAction(buttonCallback);
    add(settingsButton);
    place_icon_button(diagnosticsButton, 10, 300, BitmapId::diagnostics, "diagnosticsButton");
    diagnosticsButton.setAction(buttonCallback);
    add(diagnosticsButton);
    place_icon_button(limitsButton, 10, 240, BitmapId::limits, "limitsButton");
    limitsButton.setAction(buttonCallback);
    add(limitsButton);
    place_icon_button(helpButton, 10, 360, BitmapId::help, "helpButton");
    helpButton.setAction(buttonCallback);
    add(helpButton);

    // Ends at 95 + 61 = 156, where the USB indicator starts.
    brightnessGroup.setPosition(10, 95, 60, 61);
    brightnessGroup.setName("brightnessGroup");
    brightnessSlider.setXY(0, 0);
    brightnessSlider.setBitmaps(BitmapId::cell_button, BitmapId::cell_button_lit, BitmapId::invisible);
    brightnessSlider.setupVerticalSlider(0, 0, 0, 0, 60);
    // Starts at the minimum; the derived constructor sets the stored brightness afterwards.
    brightnessSlider.setValueRange(brightness_minimum, brightness_maximum, brightness_minimum);
    // Attached after the range is set, so the initial value cannot reach brightnessChanged() while
    // the derived menu is not yet built.
    brightnessSlider.setNewValueCallback(sliderCallback);
    brightnessSlider.setName("brightnessSlider");
    brightnessGroup.add(brightnessSlider);
    brightnessIcon.setXY(13, 13);
    brightnessIcon.setBitmap(BitmapId::brightness_sun);
    brightnessIcon.setName("brightnessIcon");
    brightnessGroup.add(brightnessIcon);
    add(brightnessGroup);

    // Children use coordinates relative to the group, so the button at 0, 0 appears at 10, 35 in
    // the menu. Hiding or moving the group affects the icon and the button together.
    standbyGroup.setPosition(10, 35, 60, 60);
    standbyGroup.setVisible(false);
    standbyGroup.setName("standbyGroup");
    standbyIcon.setXY(10, 10);
    standbyIcon.setBitmap(BitmapId::standby_moon);
    standbyIcon.setName("standbyIcon");
    standbyGroup.add(standbyIcon);
    place_icon_button(standbyButton, 0, 0, BitmapId::power, "standbyButton");
    standbyButton.setAction(buttonCallback);
    standbyGroup.add(standbyButton);
    add(standbyGroup);

    variantSwitch.setXY(10, 420);
    // Unlike the icon buttons, this one has a separate pressed bitmap.
    variantSwitch.setBitmaps(BitmapId::button_square, BitmapId::button_square_pressed);
    variantSwitch.setLabelText(kit::TypedText(TextId::variant_switch));
    variantSwitch.setLabelColor(kit::colors::WHITE);
    variantSwitch.setLabelColorPressed(kit::colors::WHITE);
    variantSwitch.setAction(buttonCallback);
    variantSwitch.setName("variantSwitch");
    add(variantSwitch);

    usbIndicator.setXY(0, 156);
    usbIndicator.setName("usbIndicator");
    add(usbIndicator);
}

void side_menuBase::buttonClicked(const kit::AbstractButton& button)
{
    // Finds the sender by address, so a new button that shares this callback needs its own branch
    // here; without one its clicks are dropped.
    if (&button == &homeButton) homeButtonClicked();
    else if (&button == &settingsButton) settingsButtonClicked();
    else if (&button == &diagnosticsButton) diagnosticsButtonClicked();
    else if (&button == &limitsButton) limitsButtonClicked();
    else if (&button == &helpButton) helpButtonClicked();
    else if (&button == &standbyButton) standbyButtonClicked();
    else if (&button == &variantSwitch) variantSwitchClicked();
}

// The slider argument is not needed, because only the brightness slider uses this callback.
void side_menuBase::sliderValueChanged(const kit::Slider&, int value) { brightnessChanged(value); }
