#pragma once
// The shade of the Wi-Fi panel and of its network chooser: a black box at
// alpha 204 over the whole display that takes every touch, like every
// overlay's shade, but that blends only around the opaque panel lying on top
// of it: the part under the panel would be painted over at once, and
// blending a whole display is the dearest step of the panel's redraw.
#include "kit/Rect.h"
#include "kit/widgets/Box.h"

class wifi_config_shade : public kit::Box {
public:
    // The area (relative to the shade) that an opaque drawable above covers.
    void set_covered(const kit::Rect& covered) { covered_ = covered; }
    const kit::Rect& covered() const { return covered_; }

    void draw(const kit::Graphics& g, const kit::Rect& area) const override;

private:
    kit::Rect covered_;
};
