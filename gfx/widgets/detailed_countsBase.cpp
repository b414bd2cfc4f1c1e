/*
 * Builds the count table in its largest form, with eight channel rows. Each row is a container
 * with the size label on the left and the count on the right, and the header row repeats the same
 * two columns. detailed_counts later changes labels, visibility, colours and the bottom line's
 * height, while the rows keep their places.
 */
#include "widgets/detailed_countsBase.h"

#include "kit/Color.h"
#include "texts/TextIds.h"

namespace {

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);
// The eight channel labels, >4 .. >70.
constexpr kit::TypedTextId channel_labels[8] = {
    TextId::counts_size_over_4,  TextId::counts_size_over_6,  TextId::counts_size_over_14, TextId::counts_size_over_21,
    TextId::counts_size_over_25, TextId::counts_size_over_38, TextId::counts_size_over_50, TextId::counts_size_over_70};

// One name per row, indexed like the rows themselves; the three name tables need row_count entries
// each.
constexpr const char* row_names[8] = {"countRow0", "countRow1", "countRow2", "countRow3",
                                      "countRow4", "countRow5", "countRow6", "countRow7"};
constexpr const char* label_names[8] = {"sizeLabel0", "sizeLabel1", "sizeLabel2", "sizeLabel3",
                                        "sizeLabel4", "sizeLabel5", "sizeLabel6", "sizeLabel7"};
constexpr const char* count_names[8] = {"countText0", "countText1", "countText2", "countText3",
                                        "countText4", "countText5", "countText6", "countText7"};

}  // namespace

detailed_countsBase::detailed_countsBase()
{
    setWidth(240);
    setHeight(300);

    // Eight rows end at 34 + 8 * 33 = 298, so the line at 299 takes the last pixel line of the 300
    // px height. From x 6, its 234 px reach the right edge at 240.
    bottomLine.setPosition(6, 299, line_width, 1);
    bottomLine.setColor(white);
    bottomLine.setName("bottomLine");
    add(bottomLine);

    // Added from >70 µm(c) at the bottom up to >4 µm(c) under the header.
    for (int row = row_count - 1; row >= 0; --row) {
        kit::Container& r = countRows[row];
        // Row 0 starts at y 34 and row 7 at 34 + 33 * 7 = 265. The last row is 480 wide, but its
        // label and count end at x 230 like those of the others.
        r.setPosition(0, int16_t(34 + row_height * row), row == row_count - 1 ? 480 : 240, row_height);
        r.setName(row_names[row]);

        kit::TextArea& label = sizeLabels[row];
        label.setPosition(0, 0, 90, row_height);
        label.setTypedText(kit::TypedText(channel_labels[row]));
        label.setColor(white);
        label.setWrapping(false);
        label.setName(label_names[row]);
        r.add(label);

        kit::TextAreaWithOneWildcard& count = countTexts[row];
        count.setPosition(90, 0, 140, row_height);
        count.setTypedText(kit::TypedText(TextId::counts_value));
        count.setColor(white);
        // Ties the text to the row's buffer, into which detailed_counts writes the number before
        // it invalidates the text.
        count.setWildcard(countBuffers[row]);
        count.setWrapping(false);
        count.setName(count_names[row]);
        r.add(count);

        add(r);
    }

    headerRow.setPosition(0, 1, 240, row_height);
    headerRow.setName("headerRow");
    unitHeader.setPosition(90, 0, 140, row_height);
    unitHeader.setTypedText(kit::TypedText(TextId::counts_unit));
    unitHeader.setColor(white);
    unitHeader.setWrapping(false);
    unitHeader.setName("unitHeader");
    headerRow.add(unitHeader);
    sizeHeader.setPosition(0, 0, 90, row_height);
    sizeHeader.setTypedText(kit::TypedText(TextId::counts_header_um));
    sizeHeader.setColor(white);
    sizeHeader.setWrapping(false);
    sizeHeader.setName("sizeHeader");
    headerRow.add(sizeHeader);
    add(headerRow);

    topLine.setPosition(6, 0, line_width, 1);
    topLine.setColor(white);
    topLine.setName("topLine");
    add(topLine);

    // The header row covers y 1..33, so this line shares its last pixel line and is added after it
    // to lie on top.
    headerLine.setPosition(6, 33, line_width, 1);
    headerLine.setColor(white);
    headerLine.setName("headerLine");
    add(headerLine);
}
