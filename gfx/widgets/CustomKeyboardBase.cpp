/*
 * Creates the static picture of the keyboard and wires the pad that brings it to life. The
 * children are added from back to front: background, text shade, title, caps, icons, mode label
 * and finally the pad. The caps are only pictures; presses are resolved by the pad from the
 * rectangles in its own layout table, so the two tables have to agree. The pad reports its special
 * areas through callbacks that end in virtual handlers, which a derived class overrides.
 */
#include "widgets/CustomKeyboardBase.h"

#include "kit/TypedText.h"
#include "widgets/CustomKeyboardLayout.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

// One entry per cap: the 42 character keys and the 5 callback areas make up the 47. Moving a cap
// here does not move its touch rectangle.
struct CapPlace {
    int16_t x, y, width;
};

// The key caps: row by row, left to right (the wide caps carry the icons,
// the mode label and the space bar).
constexpr CapPlace cap_places[CustomKeyboardBase::keybox_count] = {
    {0, 160, 80},   {80, 160, 80},  {160, 160, 80}, {240, 160, 80},  {320, 160, 80},  {400, 160, 80}, {480, 160, 80},
    {560, 160, 80}, {640, 160, 80}, {720, 160, 80}, {800, 160, 120}, {40, 240, 80},   {120, 240, 80}, {200, 240, 80},
    {280, 240, 80}, {360, 240, 80}, {440, 240, 80}, {520, 240, 80},  {600, 240, 80},  {680, 240, 80}, {760, 240, 80},
    {840, 240, 80}, {0, 320, 80},   {80, 320, 80},  {160, 320, 80},  {240, 320, 80},  {320, 320, 80}, {400, 320, 80},
    {480, 320, 80}, {560, 320, 80}, {640, 320, 80}, {720, 320, 80},  {800, 320, 120}, {0, 400, 120},  {120, 400, 80},
    {200, 400, 80}, {280, 400, 80}, {360, 400, 80}, {440, 400, 80},  {520, 400, 80},  {600, 400, 80}, {680, 400, 80},
    {760, 400, 80}, {840, 400, 80}, {0, 480, 120},  {120, 480, 640}, {800, 480, 120},
};

constexpr kit::Color title_color = kit::Color::rgb(0xCC, 0xCC, 0xCC);
constexpr kit::Color mode_label_color = kit::Color::rgb(0xFF, 0xFF, 0xFF);

void place_icon(kit::Image& icon, int16_t x, int16_t y, kit::BitmapId bitmap, const char* name)
{
    icon.setBitmap(bitmap);
    icon.setXY(x, y);
    icon.setName(name);
}

}  // namespace

CustomKeyboardBase::CustomKeyboardBase()
{
    setPosition(0, 0, 945, 600);
    setName("keyboard");

    background.setBitmap(BitmapId::background_tile);
    background.setPosition(0, 0, 944, 600);
    background.setName("background");
    add(background);

    textLineShade.setPosition(0, 80, 920, 48);
    textLineShade.setColor(kit::Color::rgb(0, 0, 0));
    textLineShade.setAlpha(16);
    textLineShade.setName("textLineShade");
    add(textLineShade);

    // The top follows from the fixed bottom edge: 88 - 48 = 40.
    title.setPosition(0, title_bottom - title_height, title_width, title_height);
    title.setColor(title_color);
    // Stays hidden until a title text has been set.
    title.setVisible(false);
    title.setName("title");
    add(title);

    // The caps are added before the icons and the pad, so that pictures and labels lie over them.
    for (int i = 0; i < keybox_count; ++i) {
        keyboxes[i].place(cap_places[i].x, cap_places[i].y, cap_places[i].width);
        keyboxes[i].setName("keybox");
        add(keyboxes[i]);
    }

    place_icon(backspaceIcon, 828, 192, BitmapId::backspace, "backspaceIcon");
    add(backspaceIcon);
    place_icon(enterIcon, 845, 342, BitmapId::confirm, "enterIcon");
    add(enterIcon);
    place_icon(shiftIcon, 42, 425, BitmapId::shift, "shiftIcon");
    add(shiftIcon);
    place_icon(closeIcon, 844, 503, BitmapId::refuse, "closeIcon");
    add(closeIcon);

    modeLabel.setPosition(5, 495, 120, 80);
    modeLabel.setColor(mode_label_color);
    // The label names the mode the key leads to, not the current one.
    modeLabel.setTypedText(kit::TypedText(TextId::keyboard_to_numbers));
    modeLabel.setName("modeLabel");
    add(modeLabel);

    // At 0, 0 the pad's local coordinates equal those of this container, which lets the layout
    // rectangles line up with the caps.
    my_keyboard.setPosition(0, 0, 944, 600);
    my_keyboard.setLayout(keyboard::layout);
    my_keyboard.setName("my_keyboard");
    // The areas in the order of the area table: shift, backspace, mode, enter, close.
    my_keyboard.setAreaCallback(0, shiftCallback);
    // Each callback is a member bound to this object, and the pad stores only its address. The
    // index must match the area's row in the table, since the pad pairs them by position.
    my_keyboard.setAreaCallback(1, backspaceCallback);
    my_keyboard.setAreaCallback(2, modeCallback);
    my_keyboard.setAreaCallback(3, enterCallback);
    my_keyboard.setAreaCallback(4, closeCallback);
    // Added last so that the highlight and the key characters appear above the caps.
    add(my_keyboard);
}
