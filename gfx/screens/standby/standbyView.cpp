/*
 * Draws the charge bar and turns key code 1 and the wake button into navigation requests, which
 * are dropped when navigation() returns null.
 */
#include "screens/standby/standbyView.h"

#include "ui/navigation.h"

void standbyView::show_charge(int16_t width, kit::Color color)
{
    chargeGauge.bar().setWidth(width);
    chargeGauge.bar().setColor(color);
    // Invalidates the whole gauge, so the strip that a shrinking bar uncovers is redrawn too.
    chargeGauge.invalidate();
}

void standbyView::handleKeyEvent(uint8_t key)
{
    if (key != 1) return;
    Navigation* nav = navigation();
    if (!nav) return;
    // Only the last request takes effect: the standby screen is built anew.
    nav->goto_diagnostics_screen();
    nav->goto_settings_screen();
    nav->goto_help_screen();
    nav->goto_standby_screen();
}

void standbyView::wakeClicked()
{
    if (Navigation* nav = navigation()) nav->goto_main_screen();
}
