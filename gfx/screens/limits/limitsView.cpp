/*
 * Shows limits, headers and units on the widgets laid out by the base class, and passes presses on
 * to the presenter. Texts are changed by rewriting the buffers the widgets use as wildcards and
 * then invalidating the widgets. For an entry, open_keyboard remembers the cell, and
 * entryConfirmed takes that cell back and hands the text to the presenter.
 */
#include "screens/limits/limitsView.h"

#include "screens/limits/LimitHeaders.h"
#include "screens/limits/limitsPresenter.h"
#include "texts/Texts.h"
#include "texts/TextIds.h"

namespace {


// Copies `text` (null: empty) into `buffer`, cut and zero-filled.
void copy_text(char16_t* buffer, int size, const char16_t* text)
{
    int i = 0;
    // Stopping at size - 1 leaves room for the terminator, which the second loop writes along with
    // the zero fill.
    for (; text != nullptr && i < size - 1 && text[i] != 0; ++i) buffer[i] = text[i];
    for (; i < size; ++i) buffer[i] = 0;
}

}  // namespace

void limitsView::set_cell_text(int row, int position, const char16_t* text)
{
    copy_text(cellTexts[row][position], cell_text_size, text);
    cell(row, position).invalidate();
}

void limitsView::set_position_visible(int position, bool visible)
{
    for (int row = 0; row < rows; ++row) {
        kit::FlexButton& b = codeCells[row][position];
        if (b.isVisible() == visible) continue;
        // Whichever of the two states is shown redraws the area.
        b.invalidate();
        b.setVisible(visible);
        b.invalidate();
    }
}

void limitsView::show_format(int32_t format)
{
    const limits::FormatHeaders& f = limits::format_headers(format);
    for (int p = 0; p < code_positions; ++p) {
        const limits::PositionHeader& h = f.headers[p];
        const char16_t* text = h.text != limits::no_header_text ? texts::get_text(h.text) : h.literal;
        kit::TextAreaWithOneWildcard& header = positionHeaders[p];
        // The header is invalidated before and after the change, because its old and new areas can
        // differ in place and size.
        header.invalidate();
        copy_text(headerTexts[p], header_text_size, text);
        header.setVisible(text != nullptr);
        // Centred over the cell, its last line just above the upper row.
        header.resizeToCurrentText();
        // The width is known only after the resize. A header 40 wide at position 0 gets x = 158 +
        // 30 - 20 = 168.
        header.setXY(int16_t(code_cell_x[p] + cell_size / 2 - header.getWidth() / 2),
                     int16_t(header_bottom - header.getHeight()));
        header.invalidate();
        // A hidden_cells value of 0xC0, for example, hides both cells of positions 6 and 7 and
        // shows the others.
        set_position_visible(p, (f.hidden_cells & (1u << p)) == 0);
    }
    sizeLabel.invalidate();
    copy_text(sizeLabelText, header_text_size, texts::get_text(TextId::limits_size_label_umc));
    sizeLabel.setVisible(f.size_label);
    // Right-aligned before the first cell, on the headers' lines.
    sizeLabel.resizeHeightToCurrentText();
    sizeLabel.setXY(sizeLabel.getX(), int16_t(header_bottom - sizeLabel.getHeight()));
    sizeLabel.invalidate();
    formatTitle.setTypedText(kit::TypedText(limits::format_name_text(format)));
    formatTitle.invalidate();
}

void limitsView::show_temperature_unit(bool fahrenheit)
{
    temperatureHeader.invalidate();
    temperatureHeader.setTypedText(
        kit::TypedText(fahrenheit ? TextId::limits_fahrenheit_header : TextId::limits_celsius_header));
    temperatureHeader.resizeToCurrentText();
    temperatureHeader.invalidate();
}

void limitsView::open_keyboard(int row, int position)
{
    // The confirm callback carries no arguments, so the cell being edited is kept here until
    // entryConfirmed reads it.
    editRow = row;
    editPosition = position;
    keyboard.set_title(TextId::limit_entry_title);
    keyboard.show_for_input(entryCallback, cellTexts[row][position]);
}

void limitsView::cellClicked(int row, int position)
{
    if (presenter_ != nullptr) presenter_->edit_limit(row, position);
}

void limitsView::open_format_chooser(int32_t format) { formatChooser.show(format); }

void limitsView::formatTitleClicked()
{
    if (presenter_ != nullptr) presenter_->edit_format();
}

void limitsView::formatChosen(int32_t format)
{
    if (presenter_ != nullptr) presenter_->choose_format(format);
}

void limitsView::unitButtonClicked()
{
    if (presenter_ != nullptr) presenter_->switch_temperature_unit();
}

void limitsView::entryConfirmed()
{
    const int row = editRow;
    const int position = editPosition;
    // Clearing the cell first means that a further confirmation without a newly opened cell only
    // hides the keyboard.
    editRow = -1;
    editPosition = -1;
    if (row < 0 || position < 0) {
        keyboard.hide();
        return;
    }
    // At most 11 typed characters reach the cell.
    copy_text(cellTexts[row][position], cell_text_size, keyboard.buffer());
    keyboard.hide();
    // The presenter gets the cell's own buffer. It converts the text before it refreshes the cell,
    // which overwrites this same buffer with the stored value.
    if (presenter_ != nullptr) presenter_->limit_entered(row, position, cellTexts[row][position]);
}
