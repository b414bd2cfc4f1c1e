#include "widgets/Dialog_Shade.h"

#include <algorithm>

void Dialog_Shade::draw(const kit::Graphics& g, const kit::Rect& area) const
{
    const kit::Rect hole = hole_ & area;
    if (hole.isEmpty()) {
        g.fillRect(area, getColor(), getAlpha());
        return;
    }
    // Above and below the hole across the whole area, then left and right of it.
    const kit::Rect parts[4] = {
        kit::Rect(area.x, area.y, area.width, hole.y - area.y),
        kit::Rect(area.x, hole.bottom(), area.width, area.bottom() - hole.bottom()),
        kit::Rect(area.x, hole.y, hole.x - area.x, hole.height),
        kit::Rect(hole.right(), hole.y, area.right() - hole.right(), hole.height),
    };
    for (const kit::Rect& part : parts) {
        if (!part.isEmpty()) g.fillRect(part, getColor(), getAlpha());
    }
}
