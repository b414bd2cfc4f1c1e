#pragma once
// The layout of the side menu: the strip of navigation buttons at the right
// edge of a screen (placed at 944,0, 80 pixels showing), with the brightness
// slider, the hidden standby group, the variant switch and the USB
// indicator. Button presses and slider values are forwarded to the virtual
// handlers below.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/BoxWithBorder.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/Slider.h"
#include "widgets/usb_indicator.h"

class side_menuBase : public kit::Container {
public:
    static constexpr int16_t screen_x = 944;
    static constexpr int16_t width = 80;
    static constexpr int16_t height = 600;
    static constexpr int brightness_minimum = 30;
    static constexpr int brightness_maximum = 100;

    side_menuBase();
    const char* kind() const override { return "side_menu"; }

protected:
    virtual void homeButtonClicked() {}
    virtual void settingsButtonClicked() {}
    virtual void diagnosticsButtonClicked() {}
    virtual void limitsButtonClicked() {}
    virtual void helpButtonClicked() {}
    virtual void standbyButtonClicked() {}
    virtual void variantSwitchClicked() {}
    virtual void brightnessChanged(int) {}

    kit::BoxWithBorder background;
    kit::ButtonWithIcon homeButton;
    kit::ButtonWithIcon settingsButton;
    kit::ButtonWithIcon diagnosticsButton;
    kit::ButtonWithIcon limitsButton;
    kit::ButtonWithIcon helpButton;
    kit::Container brightnessGroup;
    kit::Slider brightnessSlider;
    kit::Image brightnessIcon;
    kit::Container standbyGroup;
    kit::Image standbyIcon;
    kit::ButtonWithIcon standbyButton;
    kit::ButtonWithLabel variantSwitch;
    usb_indicator usbIndicator;

private:
    void buttonClicked(const kit::AbstractButton& button);
    void sliderValueChanged(const kit::Slider& slider, int value);

    kit::Callback<side_menuBase, const kit::AbstractButton&> buttonCallback;
    kit::Callback<side_menuBase, const kit::Slider&, int> sliderCallback;
};
