#pragma once
// One key cap of the on-screen keyboard, 80 high and `width` wide: a dark fill
// with light edges along the top and left and dark edges along the bottom and
// right, inset by 5 pixels.
#include <cstdint>

#include "kit/Container.h"
#include "kit/widgets/Box.h"

class keybox : public kit::Container {
public:
    static constexpr int16_t height = 80;

    keybox();
    // Places the cap at (x, y) with the given width and lays out its edges.
    void place(int16_t x, int16_t y, int16_t width);

    const char* kind() const override { return "keybox"; }

private:
    kit::Box fill;
    kit::Box edgeTop;
    kit::Box edgeLeft;
    kit::Box edgeBottom;
    kit::Box edgeRight;
};
