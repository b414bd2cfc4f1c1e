/*
 * Sets up widgets that the calling screen owns, so that several layouts share the same positions,
 * colours and names. The functions that start with add_ also add the widgets to the screen, while
 * those that start with place_ only configure them and leave the adding to the caller. Widgets are
 * taken by reference and nothing is allocated here.
 */
#include "screens/ScreenParts.h"

#include "kit/TypedText.h"
#include "bitmaps/BitmapIds.h"

namespace screen_parts {

namespace {
constexpr int16_t display_width = 1024;
constexpr int16_t display_height = 600;
}  // namespace

void add_black_background(kit::Screen& screen, kit::Box& box, const char* name)
{
    box.setPosition(0, 0, display_width, display_height);
    box.setColor(kit::colors::BLACK);
    box.setName(name);
    screen.add(box);
}

void add_tiled_background(kit::Screen& screen, kit::Box& box, kit::TiledImage& tile)
{
    // The black box is added before the tile because the tile is meant to lie over it.
    add_black_background(screen, box, "background");
    tile.setBitmap(BitmapId::background_tile);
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
    // The size is taken from the text, so the typed text has to be set before this call.
    title.resizeToCurrentText();
    title.setName("title");
    screen.add(title);
}

void place_text(kit::TextArea& t, int16_t x, int16_t y, int16_t w, int16_t h, kit::TypedTextId id, kit::Color c,
                const char* name)
{
    t.setTypedText(kit::TypedText(id));
    t.setColor(c);
    // The width and height come from the caller and do not follow the length of the text, unlike
    // in place_sized_text.
    t.setPosition(x, y, w, h);
    t.setName(name);
}

// A text whose size is its text's in the current language.
void place_sized_text(kit::TextArea& t, int16_t x, int16_t y, kit::TypedTextId id, kit::Color c, const char* name)
{
    t.setTypedText(kit::TypedText(id));
    t.setColor(c);
    t.setXY(x, y);
    t.resizeToCurrentText();
    t.setName(name);
}

void place_image(kit::Image& image, int16_t x, int16_t y, kit::BitmapId id, const char* name)
{
    image.setBitmap(id);
    image.setXY(x, y);
    image.setName(name);
}

void place_label_button(kit::ButtonWithLabel& b, int16_t x, int16_t y, kit::TypedTextId label, kit::Color colour,
                        const char* name)
{
    b.setXY(x, y);
    b.setBitmaps(BitmapId::button_wide, BitmapId::button_wide_pressed);
    b.setLabelText(kit::TypedText(label));
    b.setLabelColor(colour);
    // Only the normal label colour is the caller's choice; the pressed colour is the same for
    // every button set up here.
    b.setLabelColorPressed(kit::colors::BLACK);
    b.setName(name);
}

void add_overlay(kit::Screen& screen, kit::Drawable& overlay)
{
    overlay.setXY(0, 0);
    // Hidden before it joins the screen, so the overlay stays out of sight until other code makes
    // it visible. No name is set here.
    overlay.setVisible(false);
    screen.add(overlay);
}

}  // namespace screen_parts
