/*
 * Builds the gauge from plain boxes and one wildcard text, at fixed pixel positions inside an 85 x
 * 22 container. The fill is added first and the text last.
 */
#include "widgets/MediumBatteryGaugeBase.h"

#include "kit/Color.h"
#include "kit/TypedText.h"
#include "texts/TextIds.h"

namespace {
constexpr kit::Color frame_color = kit::Color::rgb(186, 186, 186);

void place_box(kit::Box& box, int16_t x, int16_t y, int16_t width, int16_t height, kit::Color color, const char* name)
{
    box.setPosition(x, y, width, height);
    box.setColor(color);
    box.setName(name);
}
}  // namespace

MediumBatteryGaugeBase::MediumBatteryGaugeBase()
{
    setWidth(85);
    setHeight(22);
    // The width of 50 is only the starting value; MediumBatteryGauge hands this box to the update
    // rule.
    place_box(fill, 2, 2, 50, 18, kit::Color::rgb(35, 94, 54), "fill");
    fill.setAlpha(150);
    add(fill);
    place_box(terminal, 81, 3, 4, 16, frame_color, "terminal");
    add(terminal);
    // The frame is 80 wide, which leaves a one-pixel gap before the terminal at 81; that ends at
    // 81 + 4 = 85, the gauge's width.
    place_box(frameTop, 0, 0, 80, 2, frame_color, "frameTop");
    add(frameTop);
    place_box(frameBottom, 0, 20, 80, 2, frame_color, "frameBottom");
    add(frameBottom);
    place_box(frameLeft, 0, 2, 2, 20, frame_color, "frameLeft");
    add(frameLeft);
    place_box(frameRight, 78, 2, 2, 20, frame_color, "frameRight");
    add(frameRight);
    valueText.setPosition(3, -2, 82, 22);
    valueText.setColor(kit::colors::WHITE);
    valueText.setTypedText(kit::TypedText(TextId::gauge_value));
    valueText.setWildcard(valueTextBuffer);
    valueText.setWrapping(false);
    valueText.setName("valueText");
    add(valueText);
}
