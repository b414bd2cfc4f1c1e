/*
 * Draws a key cap from a fill and four one-pixel edges. The constructor sets colours and adds the
 * boxes once; place() alone decides geometry and can be called again to move or resize the cap.
 */
#include "widgets/keybox.h"

namespace {
constexpr kit::Color fill_color = kit::Color::rgb(0x34, 0x34, 0x34);
constexpr kit::Color light_edge = kit::Color::rgb(0xCC, 0xCC, 0xCC);
constexpr kit::Color dark_edge = kit::Color::rgb(0x66, 0x66, 0x66);
}  // namespace

keybox::keybox()
{
    fill.setColor(fill_color);
    fill.setName("fill");
    edgeTop.setColor(light_edge);
    edgeTop.setName("edgeTop");
    edgeLeft.setColor(light_edge);
    edgeLeft.setName("edgeLeft");
    edgeBottom.setColor(dark_edge);
    edgeBottom.setName("edgeBottom");
    edgeRight.setColor(dark_edge);
    edgeRight.setName("edgeRight");
    add(fill);
    add(edgeTop);
    add(edgeLeft);
    add(edgeBottom);
    add(edgeRight);
    place(0, 0, 80);
}

void keybox::place(int16_t x, int16_t y, int16_t width)
{
    setPosition(x, y, width, height);
    const int16_t inner = int16_t(width - 10);
    fill.setPosition(5, 5, inner, 70);
    edgeTop.setPosition(5, 5, inner, 1);
    edgeLeft.setPosition(5, 5, 1, 70);
    edgeBottom.setPosition(5, 74, inner, 1);
    // Last column of the fill: for width 80 the fill covers x 5 to 74, and 80 - 6 = 74.
    edgeRight.setPosition(int16_t(width - 6), 5, 1, 70);
}
