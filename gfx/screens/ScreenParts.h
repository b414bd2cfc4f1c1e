#pragma once
// Pieces that several screens' layouts share: the tiled background and the
// header bar with its title.
#include "kit/Color.h"
#include "kit/Screen.h"
#include "kit/Types.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

namespace screen_parts {

inline constexpr kit::Color header_color = kit::Color::rgb(249, 176, 3);
inline constexpr int16_t header_width = 944;
inline constexpr int16_t header_height = 45;

// A black box over the whole display ("background") with the background tile bitmap tiled
// over it from offset 0,0 ("backgroundTile"), both added to the screen.
void add_tiled_background(kit::Screen& screen, kit::Box& box, kit::TiledImage& tile);

// A black box over the whole display, added to the screen under `name`.
void add_black_background(kit::Screen& screen, kit::Box& box, const char* name);

// The header bar at 0,0 944x45 ("header") with a white title text at 0,0
// ("title"), both added to the screen.
void add_header(kit::Screen& screen, kit::Box& bar, kit::TextArea& title, kit::TypedTextId text);

// A text area at x,y with a fixed size, its text, colour and name.
void place_text(kit::TextArea& t, int16_t x, int16_t y, int16_t w, int16_t h, kit::TypedTextId id, kit::Color c,
                const char* name);

// A text area at x,y whose size is its text's in the current language.
void place_sized_text(kit::TextArea& t, int16_t x, int16_t y, kit::TypedTextId id, kit::Color c, const char* name);

// An image at x,y showing bitmap `id`.
void place_image(kit::Image& image, int16_t x, int16_t y, kit::BitmapId id, const char* name);

// A wide button (button_wide and its pressed bitmap, 230x60) at x,y with its label in `colour`,
// black while pressed.
void place_label_button(kit::ButtonWithLabel& b, int16_t x, int16_t y, kit::TypedTextId label, kit::Color colour,
                        const char* name);

// An overlay (a chooser, a dialog) over the whole display at 0,0, hidden,
// added to the screen.
void add_overlay(kit::Screen& screen, kit::Drawable& overlay);

}  // namespace screen_parts
