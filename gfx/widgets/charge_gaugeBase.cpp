/*
 * Builds the standby charge bar from three boxes, the coloured one added last.
 */
#include "widgets/charge_gaugeBase.h"

#include "kit/Color.h"

charge_gaugeBase::charge_gaugeBase()
{
    setWidth(429);
    setHeight(133);
    body.setPosition(0, 0, full_width, 133);
    body.setColor(kit::Color::rgb(128, 128, 128));
    body.setName("body");
    add(body);
    terminal.setPosition(406, 31, 23, 71);
    terminal.setColor(kit::Color::rgb(128, 128, 128));
    terminal.setName("terminal");
    add(terminal);
    // Starts with zero width, so no charge shows until the owner sizes it through bar().
    fill.setPosition(0, 0, 0, 133);
    fill.setColor(kit::Color::rgb(106, 196, 76));
    fill.setName("fill");
    add(fill);
}
