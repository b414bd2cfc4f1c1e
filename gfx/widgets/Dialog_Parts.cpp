/*
 * Configures widgets that the overlays own; nothing is created or kept here. An overlay is sized
 * first, then gets the shade, then the panel, then its own controls, so that later children lie
 * over earlier ones. The add functions put their widgets into the overlay, while the place
 * functions leave that to the caller.
 */
#include "widgets/Dialog_Parts.h"

#include "kit/Application.h"
#include "kit/TypedText.h"
#include "bitmaps/BitmapIds.h"

namespace dialog_parts {

void prepare_overlay(kit::Container& overlay, const char* name)
{
    overlay.setPosition(0, 0, kit::Application::getDisplayWidth(), kit::Application::getDisplayHeight());
    overlay.setVisible(false);
    overlay.setName(name);
}

void add_shade(kit::Container& overlay, Dialog_Shade& shade)
{
    // Takes the overlay's current size, so prepare_overlay must have run before; a later resize of
    // the overlay is not followed.
    shade.setPosition(0, 0, overlay.getWidth(), overlay.getHeight());
    shade.setColor(kit::Color::rgb(0, 0, 0));
    shade.setAlpha(shade_alpha);
    // Touchable: a press anywhere on it ends here and reaches nothing behind.
    shade.setTouchable(true);
    shade.setName("shade");
    overlay.add(shade);
}

void add_panel(kit::Container& overlay, Dialog_Shade& shade, kit::Box& frame, kit::Box& inner,
               const kit::Rect& frame_rect)
{
    // The hole is relative to the shade and the frame to the overlay. The shade sits at 0,0 of the
    // overlay, so the same numbers fit both.
    shade.setHole(frame_rect);
    frame.setPosition(frame_rect.x, frame_rect.y, frame_rect.width, frame_rect.height);
    frame.setColor(kit::Color::rgb(255, 255, 255));
    frame.setName("panelFrame");
    overlay.add(frame);
    // One pixel in from each edge: a frame of (49, 50, 800, 480) gives the box (50, 51, 798, 478),
    // which leaves the frame visible as a thin white border.
    inner.setPosition(int16_t(frame_rect.x + 1), int16_t(frame_rect.y + 1), int16_t(frame_rect.width - 2),
                      int16_t(frame_rect.height - 2));
    inner.setColor(kit::Color::rgb(0, 0, 0));
    inner.setName("panel");
    overlay.add(inner);
}

void place_close_button(kit::ButtonWithIcon& button, int16_t x, int16_t y)
{
    button.setBitmaps(BitmapId::button_square, BitmapId::button_square_pressed);
    button.setIconBitmaps(BitmapId::chooser_close, BitmapId::chooser_close);
    button.setIconXY(6, 6);  // the 48 x 48 icon centred on the 60 x 60 button
    button.setXY(x, y);
    button.setName("closeButton");
}

void place_dialog_button(kit::ButtonWithIcon& button, int16_t x, int16_t y, kit::BitmapId icon, const char* name)
{
    button.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    button.setIconBitmaps(icon, icon);
    button.setIconXY(15, 15);
    button.setXY(x, y);
    button.setName(name);
}

void place_text(kit::TextArea& area, const kit::Rect& box, kit::TypedTextId text, const char* name)
{
    area.setPosition(box.x, box.y, box.width, box.height);
    area.setTypedText(kit::TypedText(text));
    area.setColor(text_color);
    area.setName(name);
}

void place_radio(kit::RadioButton& radio, int16_t x, int16_t y, const char* name)
{
    radio.setBitmaps(BitmapId::radio_normal, BitmapId::radio_pressed, BitmapId::radio_selected,
                     BitmapId::radio_selected_pressed);
    radio.setXY(x, y);
    radio.setName(name);
}

}  // namespace dialog_parts
