/*
 * Builds the setter's whole widget tree in the constructor and reduces presses to two virtual
 * calls. One table, indexed by Field, gives each cell its geometry, bitmap and text; a loop fills
 * the cells from it, and they are then attached to the zone, date and time groups. All buttons
 * share one callback, which finds the pressed button by address and calls closeClicked() or
 * cellClicked() with the cell's Field. The numbers come from the `texts` buffers, tied to the
 * cells as wildcards.
 */
#include "widgets/datetime_setterBase.h"

#include "kit/Color.h"
#include "kit/TypedText.h"
#include "widgets/Dialog_Parts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

constexpr kit::Color zone_border = kit::Color::rgb(255, 220, 0);
// With text_y 16 in a cell 60 high, 16 px stay free above the text and 60 - 16 - 29 = 15 below.
constexpr int16_t text_height = 29;

// Where each cell sits in its group, its size, its button bitmap, its text
// and the box of the text (centred in the cell).
struct CellLayout {
    // Relative to the cell's group, so the year, hour and zone cells all start at x 0.
    int16_t x, y, width, height;
    int16_t button_x;
    kit::BitmapId bitmap;
    kit::TypedTextId text;
    // Relative to the cell, not to the group: the zone text starts at 24 because (180 - 132) / 2 =
    // 24.
    int16_t text_x, text_y, text_width;
    const char* name;
};

// The rows must follow the order of Field, because the constructor uses the same index for the
// layout, the cell and its text buffer.
constexpr CellLayout cell_layout[datetime_setterBase::field_count] = {
    {0, 33, 180, 60, 5, BitmapId::cell_button_wide, TextId::datetime_year_value, 5, 16, 170, "yearCell"},
    {209, 33, 60, 60, 0, BitmapId::cell_button, TextId::datetime_month_value, 0, 16, 60, "monthCell"},
    {281, 33, 60, 60, 0, BitmapId::cell_button, TextId::datetime_day_value, 0, 16, 60, "dayCell"},
    {0, 33, 60, 60, 0, BitmapId::cell_button, TextId::datetime_hour_value, 0, 16, 60, "hourCell"},
    {60, 33, 60, 60, 0, BitmapId::cell_button, TextId::datetime_minute_value, 0, 16, 60, "minuteCell"},
    {120, 33, 60, 60, 0, BitmapId::cell_button, TextId::datetime_second_value, 0, 16, 60, "secondCell"},
    {0, 29, 180, 60, 5, BitmapId::cell_button_wide, TextId::datetime_zone_value, 24, 16, 132, "zoneCell"},
};

// Places a fixed text by its top left corner only. The text is set before resizeToCurrentText(),
// since the size is taken from it.
void place(kit::TextArea& t, int16_t x, int16_t y, kit::TypedTextId text, const char* name)
{
    t.setTypedText(kit::TypedText(text));
    t.setColor(kit::colors::WHITE);
    t.setXY(x, y);
    t.resizeToCurrentText();
    t.setName(name);
}

}  // namespace

datetime_setterBase::datetime_setterBase()
{
    dialog_parts::prepare_overlay(*this, "datetime_setter");
    dialog_parts::add_shade(*this, dimmer);
    dimmer.setName("dimmer");
    // This is the same rectangle as the panel's position below; change the two together.
    dimmer.setHole(kit::Rect(97, 39, 831, 523));  // the opaque panel

    panel.setPosition(97, 39, 831, 523);
    panel.setName("panel");
    panelFrame.setPosition(0, 0, 831, 523);
    panelFrame.setColor(kit::colors::WHITE);
    panelFrame.setName("panelFrame");
    panel.add(panelFrame);
    // Inset by 1 px on every side (831 - 2 = 829, 523 - 2 = 521), so the white frame beneath shows
    // as a thin border. It has to be added after the frame.
    panelInner.setPosition(1, 1, 829, 521);
    panelInner.setColor(kit::colors::BLACK);
    panelInner.setName("panelInner");
    panel.add(panelInner);

    place(title, 353, 27, TextId::datetime_title, "title");
    panel.add(title);
    clockPicture.setBitmap(BitmapId::clock);
    clockPicture.setXY(283, 16);
    clockPicture.setName("clockPicture");
    panel.add(clockPicture);

    // Prepares the cells without a parent; each area joins its group further down, once that group
    // is laid out.
    for (int f = 0; f < field_count; ++f) {
        const CellLayout& l = cell_layout[f];
        Cell& c = cells[f];
        c.area.setPosition(l.x, l.y, l.width, l.height);
        c.area.setName(l.name);
        c.button.setBitmaps(l.bitmap, l.bitmap);
        c.button.setXY(l.button_x, 0);
        c.button.setAction(buttonCallback);
        c.button.setName("button");
        // The button goes in before the text, so that the number lies over the bitmap.
        c.area.add(c.button);
        c.text.setTypedText(kit::TypedText(l.text));
        c.text.setColor(kit::colors::WHITE);
        c.text.setPosition(l.text_x, l.text_y, l.text_width, text_height);
        c.text.setWrapping(false);
        c.text.setWildcard(texts[f]);
        c.text.setName("text");
        c.area.add(c.text);
    }

    zoneGroup.setPosition(121, 122, 580, 101);
    zoneGroup.setColor(kit::colors::BLACK);
    zoneGroup.setBorderColor(zone_border);
    zoneGroup.setBorderSize(1);
    zoneGroup.setName("zoneGroup");
    panel.add(zoneGroup);
    // The group's texts and cell lie over its box, placed relative to it.
    place(zoneTitle, 121 + 35, 122 + 0, TextId::datetime_zone_title, "zoneTitle");
    panel.add(zoneTitle);
    place(zoneNotice, 121 + 187, 122 + 45, TextId::datetime_zone_notice, "zoneNotice");
    panel.add(zoneNotice);
    // The zone cell is a child of the panel, unlike the date and time cells, so its table position
    // is shifted by the box's origin: (0, 29) becomes (121, 151). Its size from the loop stays.
    cells[zone].area.setXY(int16_t(121 + cell_layout[zone].x), int16_t(122 + cell_layout[zone].y));
    panel.add(cells[zone].area);

    // Wider than its cells so that the day label ("ДЕНЬ") is not cut off.
    dateGroup.setPosition(121, 254, 420, 133);
    // The right edge, 121 + 420 = 541, passes the time group's left edge at 529, but the day cell
    // ends at 121 + 281 + 60 = 462, clear of the time cells.
    dateGroup.setName("dateGroup");
    place(dateTitle, 170, 0, TextId::datetime_date_title, "dateTitle");
    dateGroup.add(dateTitle);
    // Relies on year, month and day being neighbours in Field, as the time group's loop does on
    // hour, minute and second.
    for (int f = year; f <= day; ++f) dateGroup.add(cells[f].area);
    place(dateSeparators[0], 190, 49, TextId::datetime_date_separator_1, "dateSeparator1");
    place(dateSeparators[1], 269, 49, TextId::datetime_date_separator_2, "dateSeparator2");
    dateGroup.add(dateSeparators[0]);
    dateGroup.add(dateSeparators[1]);
    place(dateLabels[0], 62, 104, TextId::datetime_year_label, "yearLabel");
    place(dateLabels[1], 187, 104, TextId::datetime_month_label, "monthLabel");
    place(dateLabels[2], 290, 104, TextId::datetime_day_label, "dayLabel");
    for (kit::TextArea& l : dateLabels) dateGroup.add(l);
    panel.add(dateGroup);

    timeGroup.setPosition(529, 254, 180, 93);
    timeGroup.setName("timeGroup");
    place(timeTitle, 64, 0, TextId::datetime_time_title, "timeTitle");
    timeGroup.add(timeTitle);
    for (int f = hour; f <= second; ++f) timeGroup.add(cells[f].area);
    // The time cells touch at x 60 and 120, so the separators straddle these borders and must be
    // added after the cells to stay on top.
    place(timeSeparators[0], 58, 49, TextId::datetime_time_separator_1, "timeSeparator1");
    place(timeSeparators[1], 118, 49, TextId::datetime_time_separator_2, "timeSeparator2");
    timeGroup.add(timeSeparators[0]);
    timeGroup.add(timeSeparators[1]);
    panel.add(timeGroup);

    dialog_parts::place_dialog_button(closeButton, 743, 434, BitmapId::confirm, "closeButton");
    closeButton.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    closeButton.setAction(buttonCallback);
    panel.add(closeButton);

    add(panel);
}

void datetime_setterBase::buttonClicked(const kit::AbstractButton& source)
{
    if (&source == &closeButton) {
        closeClicked();
        return;
    }
    for (int f = 0; f < field_count; ++f) {
        // The index of the matching cell is its Field. A source that matches no button is ignored.
        if (&source == &cells[f].button) {
            cellClicked(static_cast<Field>(f));
            return;
        }
    }
}
