/*
 * Places the backgrounds, the wake button and the charge gauge, and routes a click through
 * buttonClicked to the virtual wakeClicked, which standbyView overrides.
 */
#include "screens/standby/standbyViewBase.h"

#include "screens/ScreenParts.h"
#include "bitmaps/BitmapIds.h"

standbyViewBase::standbyViewBase() : buttonCallback(this, &standbyViewBase::buttonClicked)
{
    screen_parts::add_black_background(*this, background, "background");
    screen_parts::add_black_background(*this, background2, "background2");

    wakeButton.setXY(954, 37);
    // The same bitmap serves both button states, so a press does not change the picture.
    wakeButton.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    wakeButton.setIconBitmaps(BitmapId::power, BitmapId::power);  // the power symbol
    wakeButton.setIconXY(6, 6);
    wakeButton.setAction(buttonCallback);
    wakeButton.setName("wakeButton");
    add(wakeButton);

    chargeGauge.setXY(258, 221);
    chargeGauge.setName("chargeGauge");
    add(chargeGauge);
}
