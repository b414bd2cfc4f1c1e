#include "screens/ScreenParts.h"

#include "kit/TypedText.h"

namespace screen_parts {

namespace {
constexpr int16_t display_width = 1024;
constexpr int16_t display_height = 600;
} // namespace

void add_black_background(kit::Screen& screen, kit::Box& box, const char* name)
{
    box.setPosition(0, 0, display_width, display_height);
    box.setColor(kit::colors::BLACK);
    box.setName(name);
    screen.add(box);
}

void add_tiled_background(kit::Screen& screen, kit::Box& box, kit::TiledImage& tile)
{
    add_black_background(screen, box, "background");
    tile.setBitmap(background_tile_bitmap);
    tile.setPosition(0, 0, display_width, display_height);
    tile.setOffset(0, 0);
    tile.setName("backgroundTile");
    screen.add(tile);
}

void add_header(kit::Screen& screen, kit::Box& bar, kit::TextArea& title, kit::TypedTextId text)
{
    bar.setPosition(0, 0, header_width, header_height);
    bar.setColor(header_color);
    bar.setName("header");
    screen.add(bar);
    title.setXY(0, 0);
    title.setTypedText(kit::TypedText(text));
    title.setColor(kit::colors::WHITE);
    title.resizeToCurrentText();
    title.setName("title");
    screen.add(title);
}

} // namespace screen_parts
