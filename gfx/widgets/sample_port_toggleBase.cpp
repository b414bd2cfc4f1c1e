/*
 * Builds the sample-port pictogram at fixed coordinates. Small helpers place the rings, texts and
 * icons, and the constructor adds them from the tube outwards: outline, inner tube, then each
 * port's parts, the titles and the remaining arrows. Both titles exist from the start and are
 * switched by visibility. initialize() later measures the arrows again.
 */
#include "widgets/sample_port_toggleBase.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {


void place_ring(kit::Circle& ring, kit::PainterRGB565& painter, int16_t x, int16_t y, kit::Color colour,
                const char* name)
{
    painter.setColor(colour);
    ring.setPosition(x, y, 60, 60);
    // Centre 30, radius 24 and line width 12 make the stroke run from radius 18 to 30, so the ring
    // just fills its 60 x 60 box without being clipped.
    ring.setCircle(kit::toQ5(30), kit::toQ5(30), kit::toQ5(24));
    ring.setLineWidth(kit::toQ5(12));
    ring.setArc(0, 360);
    ring.setPainter(painter);
    ring.setName(name);
}

// For texts whose box follows their content. The typed text must be set before
// resizeToCurrentText(), which measures it.
void place_text(kit::TextArea& text, int16_t x, int16_t y, kit::TypedTextId id, kit::Color colour, const char* name)
{
    text.setTypedText(kit::TypedText(id));
    text.setColor(colour);
    text.setXY(x, y);
    text.resizeToCurrentText();
    text.setName(name);
}

// For texts with a fixed box: the size given here stays the same whatever the text measures.
void place_text(kit::TextArea& text, int16_t x, int16_t y, int16_t w, int16_t h, kit::TypedTextId id, kit::Color colour,
                const char* name)
{
    text.setTypedText(kit::TypedText(id));
    text.setColor(colour);
    text.setPosition(x, y, w, h);
    text.setName(name);
}

// The ports share one bitmap, so an icon differs from the others only in its place and visibility.
void place_icon(kit::Image& icon, int16_t x, int16_t y, bool visible, const char* name)
{
    icon.setBitmap(BitmapId::refuse);
    icon.setXY(x, y);
    icon.setVisible(visible);
    icon.setName(name);
}

}  // namespace

sample_port_toggleBase::sample_port_toggleBase()
{
    constexpr kit::Color white = kit::Color::rgb(255, 255, 255);
    constexpr kit::Color online_green = kit::Color::rgb(162, 252, 129);
    constexpr kit::Color idle_grey = kit::Color::rgb(184, 184, 184);
    constexpr kit::Color arrow_green = kit::Color::rgb(166, 230, 144);
    constexpr kit::Color waste_orange = kit::Color::rgb(255, 202, 122);

    setWidth(320);
    setHeight(300);

    tubeOuterPainter.setColor(white);
    tubeOuter.setPosition(189, 60, 80, 240);
    // The line runs from y 40 to 200 and is 80 wide. Its round caps add 40 at each end, so the
    // shape fills the whole 80 x 240 box.
    tubeOuter.setLine(kit::toQ5(40), kit::toQ5(40), kit::toQ5(40), kit::toQ5(200));
    tubeOuter.setLineWidth(kit::toQ5(80));
    tubeOuter.setLineEndingStyle(kit::Line::ROUND_CAP_ENDING);
    tubeOuter.setPainter(tubeOuterPainter);
    tubeOuter.setName("tubeOuter");
    add(tubeOuter);

    tubeInnerPainter.setColor(kit::Color::rgb(56, 56, 56));
    tubeInner.setPosition(189, 60, 80, 240);
    tubeInner.setLine(kit::toQ5(40), kit::toQ5(40), kit::toQ5(40), kit::toQ5(200));
    // Two pixels thinner than the outer line on the same axis, which leaves a white outline one
    // pixel wide all round.
    tubeInner.setLineWidth(kit::toQ5(78));
    tubeInner.setLineEndingStyle(kit::Line::ROUND_CAP_ENDING);
    tubeInner.setPainter(tubeInnerPainter);
    tubeInner.setName("tubeInner");
    add(tubeInner);

    // The ring's centre is x 199 + 30 = 229 and y 230 + 30 = 260, the centre of the tube's lower
    // cap (189 + 40, 60 + 200). The other rings sit 80 and 160 pixels higher, the top one on the
    // centre of the upper cap. Move the tube and the rings together.
    place_ring(lowerPortRing, lowerPortRingPainter, 199, 230, online_green, "lowerPortRing");
    add(lowerPortRing);
    // Offset 15 pixels from the ring's corner both ways; the other two icons keep the same offset.
    place_icon(lowerPortIcon, 214, 245, false, "lowerPortIcon");
    add(lowerPortIcon);
    // The 36-pixel box starts 12 below the ring's top, so its middle, 242 + 18 = 260, is level
    // with the ring's centre. The other labels follow the same rule.
    place_text(lowerPortLabel, 0, 242, 180, 36, TextId::port_high_pressure, online_green, "lowerPortLabel");
    add(lowerPortLabel);

    place_ring(middlePortRing, middlePortRingPainter, 199, 150, idle_grey, "middlePortRing");
    add(middlePortRing);
    place_text(middleArrow, 274, 156, TextId::port_middle_arrow, arrow_green, "middleArrow");
    add(middleArrow);
    place_icon(middlePortIcon, 214, 165, true, "middlePortIcon");
    add(middlePortIcon);
    place_text(middlePortLabel, 0, 162, 180, 36, TextId::port_low_pressure, arrow_green, "middlePortLabel");
    add(middlePortLabel);

    place_ring(topPortRing, topPortRingPainter, 199, 70, waste_orange, "topPortRing");
    add(topPortRing);
    place_icon(topPortIcon, 214, 85, false, "topPortIcon");
    add(topPortIcon);
    place_text(topPortLabel, 0, 82, 180, 36, TextId::port_waste, waste_orange, "topPortLabel");
    add(topPortLabel);

    place_text(onlineTitle, 97, 0, 204, 48, TextId::port_online_title, white, "onlineTitle");
    add(onlineTitle);
    place_text(offlineTitle, 110, 0, 204, 48, TextId::port_offline_title, white, "offlineTitle");
    // The titles overlap, so one of them has to be hidden at any time.
    offlineTitle.setVisible(false);
    add(offlineTitle);

    place_text(lowerArrow, 274, 236, TextId::port_lower_arrow, arrow_green, "lowerArrow");
    add(lowerArrow);
    place_text(topArrow, 275, 82, TextId::port_top_arrow, waste_orange, "topArrow");
    add(topArrow);
}

void sample_port_toggleBase::initialize()
{
    Container::initialize();
    // The arrows were sized in the constructor from the texts of that moment. Labels and titles
    // have fixed boxes and need no new measurement.
    middleArrow.resizeToCurrentText();
    lowerArrow.resizeToCurrentText();
    topArrow.resizeToCurrentText();
}
