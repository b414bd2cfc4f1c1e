#include "screens/standby/standbyView.h"

#include "app/FrontendApplication.h"

void standbyView::show_charge(int16_t width, kit::Color color)
{
    chargeGauge.bar().setWidth(width);
    chargeGauge.bar().setColor(color);
    chargeGauge.invalidate();
}

void standbyView::handleKeyEvent(uint8_t key)
{
    if (key != 1) return;
    FrontendApplication* app = FrontendApplication::instance();
    if (!app) return;
    // Only the last request takes effect: the standby screen is built anew.
    app->goto_diagnostics_screen();
    app->goto_settings_screen();
    app->goto_help_screen();
    app->goto_standby_screen();
}

void standbyView::wakeClicked()
{
    if (FrontendApplication* app = FrontendApplication::instance()) app->goto_main_screen();
}
