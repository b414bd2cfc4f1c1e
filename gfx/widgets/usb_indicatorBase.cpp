/*
 * Sizes the indicator and places its four named pictures as children. stateIcon3 and stateIcon4
 * share the position 10,8, which works because usb_indicator::show_state makes at most one of them
 * visible at a time.
 */
#include "widgets/usb_indicatorBase.h"
#include "bitmaps/BitmapIds.h"

namespace {
void place_image(kit::Image& image, int16_t x, int16_t y, kit::BitmapId bitmap, const char* name)
{
    image.setXY(x, y);
    image.setBitmap(bitmap);
    image.setName(name);
}
}  // namespace

usb_indicatorBase::usb_indicatorBase()
{
    setWidth(80);
    setHeight(80);
    place_image(plugIcon, 14, 28, BitmapId::usb_plug, "plugIcon");
    add(plugIcon);
    place_image(linkIcon, 29, 7, BitmapId::usb_link, "linkIcon");
    add(linkIcon);
    place_image(stateIcon3, 10, 8, BitmapId::frame_toggle_on, "stateIcon3");
    add(stateIcon3);
    place_image(stateIcon4, 10, 8, BitmapId::frame_toggle_off, "stateIcon4");
    add(stateIcon4);
}
