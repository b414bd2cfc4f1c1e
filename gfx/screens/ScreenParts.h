#pragma once
// Pieces that several screens' layouts share: the tiled background and the
// header bar with its title.
#include "kit/Color.h"
#include "kit/Screen.h"
#include "kit/Types.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

namespace screen_parts {

inline constexpr kit::BitmapId background_tile_bitmap = 31;
inline constexpr kit::Color header_color = kit::Color::rgb(249, 176, 3);
inline constexpr int16_t header_width = 944;
inline constexpr int16_t header_height = 45;

// A black box over the whole display ("background") with bitmap 31 tiled
// over it from offset 0,0 ("backgroundTile"), both added to the screen.
void add_tiled_background(kit::Screen& screen, kit::Box& box, kit::TiledImage& tile);

// A black box over the whole display, added to the screen under `name`.
void add_black_background(kit::Screen& screen, kit::Box& box, const char* name);

// The header bar at 0,0 944x45 ("header") with a white title text at 0,0
// ("title"), both added to the screen.
void add_header(kit::Screen& screen, kit::Box& bar, kit::TextArea& title, kit::TypedTextId text);

} // namespace screen_parts
