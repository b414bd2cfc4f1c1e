/*
 * Draws the box only where the redraw area lies outside the covered rectangle. Both rectangles are
 * relative to the shade.
 */
#include "widgets/wifi_config_shade.h"

#include <algorithm>

#include "kit/Graphics.h"

void wifi_config_shade::draw(const kit::Graphics& g, const kit::Rect& area) const
{
    const kit::Rect hole = area & covered_;
    if (hole.isEmpty()) {
        kit::Box::draw(g, area);
        return;
    }
    // Up to four bands around the hole: above, below, left and right of it.
    const kit::Rect bands[4] = {
        kit::Rect(area.x, area.y, area.width, int16_t(hole.y - area.y)),
        kit::Rect(area.x, hole.bottom(), area.width, int16_t(area.bottom() - hole.bottom())),
        kit::Rect(area.x, hole.y, int16_t(hole.x - area.x), hole.height),
        kit::Rect(hole.right(), hole.y, int16_t(area.right() - hole.right()), hole.height),
    };
    // For an area of 1024 x 600 and a hole at 97,39 sized 831 x 523, the bands are 1024 x 39, 1024
    // x 38, 97 x 523 and 96 x 523; they never overlap, so no pixel is blended twice.
    for (const kit::Rect& band : bands) {
        if (!band.isEmpty()) kit::Box::draw(g, band);
    }
}
