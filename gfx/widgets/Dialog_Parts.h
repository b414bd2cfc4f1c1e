#pragma once
// Pieces that every chooser and dialog overlay shares: the full-screen shade
// that darkens the screen behind and takes every touch outside the overlay's
// own controls, the framed panel (a white box with a black box 1 pixel
// inside it), the close button of the choosers and the confirm or refuse
// button of the dialogs.
#include <cstdint>

#include "kit/Color.h"
#include "kit/Container.h"
#include "kit/Rect.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/RadioButton.h"
#include "kit/widgets/TextArea.h"
#include "widgets/Dialog_Shade.h"

namespace dialog_parts {

inline constexpr uint8_t shade_alpha = 204;
inline constexpr kit::Color text_color = kit::Color::rgb(255, 255, 255);

// Sizes the overlay to the whole display at 0,0 and hides it.
void prepare_overlay(kit::Container& overlay, const char* name);

// The shade over the whole display, added to `overlay` ("shade").
void add_shade(kit::Container& overlay, Dialog_Shade& shade);

// The white frame at `frame` and the black box 1 pixel inside it ("panelFrame",
// "panel"); the shade leaves the opaque panel's area to it.
void add_panel(kit::Container& overlay, Dialog_Shade& shade, kit::Box& frame, kit::Box& inner,
               const kit::Rect& frame_rect);

// A chooser's close button at (x, y): the square button bitmaps, the chooser_close icon.
void place_close_button(kit::ButtonWithIcon& button, int16_t x, int16_t y);

// A dialog button at (x, y): the icon_button bitmap in both states with `icon` at (15, 15).
void place_dialog_button(kit::ButtonWithIcon& button, int16_t x, int16_t y, kit::BitmapId icon, const char* name);

// A white text of `text` in `box`.
void place_text(kit::TextArea& area, const kit::Rect& box, kit::TypedTextId text, const char* name);

// A chooser's radio button at (x, y): the radio_normal, radio_pressed,
// radio_selected and radio_selected_pressed bitmaps.
void place_radio(kit::RadioButton& radio, int16_t x, int16_t y, const char* name);

}  // namespace dialog_parts
