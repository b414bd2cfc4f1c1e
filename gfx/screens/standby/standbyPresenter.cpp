/*
 * Turns the battery percentage into a bar width and colour, and calls the view only when the width
 * changes.
 */
#include "screens/standby/standbyPresenter.h"

#include "model/Model.h"
#include "screens/standby/standbyView.h"
#include "ui/battery_estimate.h"

void standbyPresenter::activate() { notify_battery_voltage_changed(); }

void standbyPresenter::notify_battery_voltage_changed()
{
    // A charge of 42 percent gives 168 pixels; clamping keeps the width from matching the initial
    // -1.
    const int32_t width = clamp_percent(model->device_state().battery_percent) * 4;
    if (width == barWidth) return;
    barWidth = width;
    const float fraction = static_cast<float>(width) / static_cast<float>(charge_gaugeBase::full_width);
    view.show_charge(static_cast<int16_t>(width), battery_level_color(fraction));
}
