/*
 * Builds the widget tree of the limits screen and turns its clicks into calls of virtual handlers.
 * The constructor places each part, ties the cells, headers and size label to text buffers held in
 * this object, and adds the chooser and keyboard last, as overlays. Cells and unit button share
 * one callback, which finds the pressed button by its address. Positions 0..7 are code cells and 8
 * and 9 the humidity and temperature cells, and cell() maps this numbering to the two button
 * arrays.
 */
#include "screens/limits/limitsViewBase.h"

#include "kit/Color.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

// The position headers and the size label show their wording in the small
// font of the graph's axis labels (a single wildcard, left- and right-aligned):
// the range headers of the class formats ("50-100\n38-70") fit the 65-pixel
// pitch of the cells only there.
// The cells show their value centred in the headers' font, which holds every
// digit and the minus sign and fits "-127" into a cell.


constexpr kit::Color humidity_color = kit::Color::rgb(9, 148, 255);
constexpr kit::Color temperature_color = kit::Color::rgb(255, 0, 0);
constexpr kit::Color unit_fill = kit::Color::rgb(0x36, 0x36, 0x36);
constexpr kit::Color unit_fill_pressed = kit::Color::rgb(0x00, 0x99, 0xCC);
constexpr kit::Color unit_border = kit::Color::rgb(0x99, 0x99, 0x99);
constexpr kit::Color unit_border_pressed = kit::Color::rgb(0x33, 0x66, 0x99);

constexpr int16_t cell_text_height = 25;

const char* const upper_cell_names[limitsViewBase::code_positions] = {
    "upperCell0", "upperCell1", "upperCell2", "upperCell3", "upperCell4", "upperCell5", "upperCell6", "upperCell7"};
const char* const lower_cell_names[limitsViewBase::code_positions] = {
    "lowerCell0", "lowerCell1", "lowerCell2", "lowerCell3", "lowerCell4", "lowerCell5", "lowerCell6", "lowerCell7"};
const char* const header_names[limitsViewBase::code_positions] = {
    "positionHeader0", "positionHeader1", "positionHeader2", "positionHeader3",
    "positionHeader4", "positionHeader5", "positionHeader6", "positionHeader7"};
// Indexed like envCells: the row first (0 lower), then 0 for humidity and 1 for temperature.
const char* const env_cell_names[limitsViewBase::rows][2] = {{"lowerHumidityCell", "lowerTemperatureCell"},
                                                             {"upperHumidityCell", "upperTemperatureCell"}};

// The text must be set before resizeToCurrentText(), which takes the size from it.
void place_text(kit::TextArea& t, int16_t x, int16_t y, kit::TypedTextId text, kit::Color color, const char* name)
{
    t.setTypedText(kit::TypedText(text));
    t.setColor(color);
    t.setXY(x, y);
    t.resizeToCurrentText();
    t.setName(name);
}

}  // namespace

limitsViewBase::limitsViewBase()
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
    screen_parts::add_header(*this, header, title, TextId::limits_title);
    add(sideMenu);

    place_text(contaminationTitle, 166, 107, TextId::contamination_limits, kit::colors::WHITE, "contaminationTitle");
    add(contaminationTitle);

    // ISO 4406 is only the starting text; the derived view's show_format() sets the name of the
    // current format.
    formatTitle.setTypedText(kit::TypedText(TextId::format_iso_4406));
    formatTitle.setColor(kit::colors::WHITE);
    formatTitle.setPosition(161, 140, 293, 42);
    formatTitle.setWrapping(false);
    formatTitle.setClickAction(titleCallback);
    formatTitle.setName("formatTitle");
    add(formatTitle);

    sizeLabel.setTypedText(kit::TypedText(TextId::limits_size_label_value));
    sizeLabel.setColor(kit::colors::WHITE);
    // The label reads its wording from this buffer, so later changes write the buffer and
    // invalidate the label.
    sizeLabel.setWildcard(sizeLabelText);
    sizeLabel.setWrapping(false);
    // The width is 158 - 4 - 93 = 61, which ends the label 4 pixels before the first cell; the
    // height is 243 - 193 = 50.
    sizeLabel.setPosition(93, header_y, int16_t(code_cell_x[0] - 4 - 93), int16_t(header_bottom - header_y));
    sizeLabel.setName("sizeLabel");
    add(sizeLabel);

    for (int p = 0; p < code_positions; ++p) {
        kit::TextAreaWithOneWildcard& h = positionHeaders[p];
        h.setTypedText(kit::TypedText(TextId::limits_header_value));
        h.setColor(kit::colors::WHITE);
        // This is a starting place only: show_format() resizes each header to its text and centres
        // it over its cell.
        h.setPosition(header_x[p], header_y, cell_size, int16_t(header_bottom - header_y));
        h.setWrapping(false);
        h.setWildcard(headerTexts[p]);
        h.setName(header_names[p]);
        add(h);
    }

    upperLabel.setTypedText(kit::TypedText(TextId::limits_upper));
    upperLabel.setColor(kit::colors::WHITE);
    upperLabel.setPosition(0, 262, 144, 36);
    upperLabel.setName("upperLabel");
    add(upperLabel);
    lowerLabel.setTypedText(kit::TypedText(TextId::limits_lower));
    lowerLabel.setColor(kit::colors::WHITE);
    lowerLabel.setPosition(0, 342, 144, 36);
    lowerLabel.setName("lowerLabel");
    add(lowerLabel);

    // Upper row first, as the layout lists it.
    for (int row = rows - 1; row >= 0; --row) {
        for (int p = 0; p < code_positions; ++p) {
            kit::FlexButton& b = codeCells[row][p];
            // Cells are 60 wide at a pitch of 65, which leaves gaps of 5 pixels. The upper row
            // covers y 250 to 310 and the lower one starts at 330.
            b.setXY(code_cell_x[p], row_cell_y[row]);
            setupCell(b, cellTexts[row][p], row == 1 ? upper_cell_names[p] : lower_cell_names[p]);
            add(b);
        }
    }

    // Children are placed relative to the group. Its size just holds them: 69 + 60 = 129 wide and
    // 176 + 60 = 236 high. With the group at y 154, the cells at 96 and 176 come to 250 and 330,
    // level with the code rows.
    envGroup.setPosition(env_group_x, env_group_y, 129, 236);
    envGroup.setName("envGroup");
    unitButton.setPosition(69, 0, 60, 93);
    unitButton.setBoxWithBorderColors(unit_fill, unit_fill_pressed, unit_border, unit_border_pressed);
    unitButton.setBorderSize(1);
    // Both states use the same icon, so a press shows only in the fill and border colours.
    unitButton.setIconBitmaps(BitmapId::thermometer, BitmapId::thermometer);
    unitButton.setIconXY(16, 5);
    unitButton.setAction(buttonCallback);
    unitButton.setName("unitButton");
    envGroup.add(unitButton);
    place_text(humidityHeader, 12, 39, TextId::limits_humidity_header, humidity_color, "humidityHeader");
    envGroup.add(humidityHeader);
    // Starts in Celsius; show_temperature_unit() sets the header for the chosen unit.
    place_text(temperatureHeader, 90, 39, TextId::limits_celsius_header, temperature_color, "temperatureHeader");
    envGroup.add(temperatureHeader);
    for (int row = rows - 1; row >= 0; --row) {
        for (int k = 0; k < 2; ++k) {
            kit::FlexButton& b = envCells[row][k];
            b.setXY(env_cell_x[k], env_cell_y[row]);
            // k = 0 takes text buffer 8 (humidity) and k = 1 buffer 9 (temperature), the same
            // numbering that cell() and cellClicked() use.
            setupCell(b, cellTexts[row][humidity_position + k], env_cell_names[row][k]);
            envGroup.add(b);
        }
    }
    add(envGroup);

    place_text(emptyHint, 166, 474, TextId::limits_empty_hint, kit::colors::WHITE, "emptyHint");
    add(emptyHint);

    formatChooser.setXY(0, 0);
    formatChooser.setVisible(false);
    formatChooser.setName("formatChooser");
    add(formatChooser);

    keyboard.setXY(0, 0);
    keyboard.setName("keyboard");
    add(keyboard);
}

void limitsViewBase::setupScreen() { sideMenu.initialize(); }

kit::FlexButton& limitsViewBase::cell(int row, int position)
{
    return position < code_positions ? codeCells[row][position] : envCells[row][position - humidity_position];
}

// Gives a cell its common look and action; the caller sets its place. `text` must be the buffer
// that belongs to the cell's row and position, since set_cell_text() later changes the shown value
// by writing there.
void limitsViewBase::setupCell(kit::FlexButton& button, char16_t* text, const char* name)
{
    button.setWidth(cell_size);
    button.setHeight(cell_size);
    button.setIconBitmaps(BitmapId::cell_button, BitmapId::cell_button_lit);
    button.setIconXY(0, 0);
    button.setText(kit::TypedText(TextId::limits_cell_value));
    // (60 - 25) / 2 is 17 in whole numbers, so the text line covers y 17 to 42 of the cell.
    button.setTextPosition(0, (cell_size - cell_text_height) / 2, cell_size, cell_text_height);
    button.setTextColors(kit::colors::WHITE, kit::colors::WHITE);
    button.setWildcardText(text);
    button.setAction(buttonCallback);
    button.setName(name);
}

// The button objects are members and keep their addresses, so comparing pointers identifies the
// source. A new button that uses buttonCallback needs its own branch here, or its presses are
// ignored.
void limitsViewBase::buttonClicked(const kit::FlexButton& source)
{
    if (&source == &unitButton) {
        unitButtonClicked();
        return;
    }
    for (int row = 0; row < rows; ++row) {
        for (int p = 0; p < positions; ++p) {
            if (&source == &cell(row, p)) {
                cellClicked(row, p);
                return;
            }
        }
    }
}

void limitsViewBase::titleClicked(const kit::TextArea&, const kit::ClickEvent& event)
{
    // The chooser opens on release; other click events on the title do nothing.
    if (event.getType() == kit::ClickEvent::RELEASED) formatTitleClicked();
}
