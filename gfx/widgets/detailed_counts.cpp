/*
 * Turns the eight cumulative channel counts into the rows of the table for the current format.
 * setFormat() stores the format, sets labels, visible rows and the bottom line, and ends in
 * updateCounts(). That method works out each row's value, writes it to the row's buffer and
 * colours it through rowColour(). Writing `counts` alone changes nothing on the display until
 * updateCounts() runs. rows_of(), updateHeaders(), rowColour() and updateCounts() each branch on
 * the format and have to agree on what a row means.
 */
#include "widgets/detailed_counts.h"

#include "codes/CodeStandards.h"
#include "codes/ReportingFormat.h"
#include "ui/reporting_format.h"
#include "texts/TextIds.h"

namespace {

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);

// >4, >6, >14, >21, >25, >38, >50, >70
constexpr kit::TypedTextId channel_labels[8] = {
    TextId::counts_size_over_4,  TextId::counts_size_over_6,  TextId::counts_size_over_14, TextId::counts_size_over_21,
    TextId::counts_size_over_25, TextId::counts_size_over_38, TextId::counts_size_over_50, TextId::counts_size_over_70};
// 5-15, 15-25, 25-50, 50-100, >100
constexpr kit::TypedTextId nas_labels[5] = {TextId::counts_size_5_15, TextId::counts_size_15_25,
                                            TextId::counts_size_25_50, TextId::counts_size_50_100,
                                            TextId::counts_size_over_100};
// 6-14, 14-21, 21-38, 38-70, >70
constexpr kit::TypedTextId range_labels[5] = {TextId::counts_size_6_14, TextId::counts_size_14_21,
                                              TextId::counts_size_21_38, TextId::counts_size_38_70,
                                              TextId::counts_size_over_70};
// 1-2, 2-5, 5-10, 10-25, 25-50, 50-100, 100-200
constexpr kit::TypedTextId gost_labels[7] = {
    TextId::counts_size_1_2,   TextId::counts_size_2_5,    TextId::counts_size_5_10,   TextId::counts_size_10_25,
    TextId::counts_size_25_50, TextId::counts_size_50_100, TextId::counts_size_100_200};

// GOST 17216 is tested before the family, so it has 7 rows whatever family code_family() gives it.
// Formats that match neither test get all 8 channels.
int rows_of(int32_t f)
{
    if (f == format_gost17216) return 7;
    if (code_family(uint32_t(f)) == CodeFamily::differential_classes) return 5;
    return 8;
}

// Decimal text of a 64-bit value, cut to the buffer (the differences of two
// 32-bit counts need up to 11 characters).
void render_number(kit::Unicode* buffer, int size, int64_t value)
{
    // A 64-bit magnitude has at most 20 digits. They are collected lowest first and copied out in
    // reverse.
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Negated as unsigned, because negating the smallest int64_t would overflow.
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    // The loop runs at least once, so that 0 gives the text "0".
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int out = 0;
    // Both writes stop at size - 1 to keep room for the terminator. A number that is too long
    // loses its last digits: 12345 with size 4 becomes "123".
    if (negative && out < size - 1) buffer[out++] = u'-';
    while (n > 0 && out < size - 1) buffer[out++] = kit::Unicode(digits[--n]);
    buffer[out] = 0;
}

}  // namespace

detailed_counts::detailed_counts()
{
    // White and "0" are what the rows hold until the owner sets a format, colours and counts.
    colours_.fill(white);
    for (auto& buffer : countBuffers) {
        render_number(buffer, count_buffer_size, 0);
    }
}

void detailed_counts::setFormat(int32_t format)
{
    // The record's value is converted first; everything below reads format_, not the parameter.
    format_ = reporting_format_from_record(format);
    updateHeaders();
    const int rows = rows_of(format_);
    for (int row = 0; row < row_count; ++row) {
        countTexts[row].setVisible(row < rows);
    }
    bottomLine.setWidth(line_width);
    topLine.setWidth(line_width);
    headerLine.setWidth(line_width);
    invalidate();
    updateCounts();
}

void detailed_counts::updateHeaders()
{
    const bool plain_um = format_ == format_nas1638 || format_ == format_gost17216;
    sizeHeader.setTypedText(kit::TypedText(plain_um ? TextId::counts_header_um : TextId::counts_header_umc));
    sizeHeader.invalidate();

    // All labels are hidden first, so that a change from 8 rows to 5 does not leave labels 5..7
    // standing.
    for (auto& label : sizeLabels) {
        label.setVisible(false);
    }
    const int rows = rows_of(format_);
    for (int row = 0; row < rows; ++row) {
        kit::TypedTextId id = channel_labels[row];
        if (format_ == format_gost17216) {
            id = gost_labels[row];
        } else if (format_ == format_nas1638) {
            // nas_labels has five entries, so this needs rows_of() to give 5 for NAS 1638, that
            // is, code_family() to count it as differential.
            id = nas_labels[row];
        } else if (code_family(uint32_t(format_)) == CodeFamily::differential_classes) {
            id = range_labels[row];
        }
        sizeLabels[row].setTypedText(kit::TypedText(id));
        sizeLabels[row].setVisible(true);
    }
    for (auto& label : sizeLabels) {
        label.invalidate();
    }
    // Invalidated before and after the move, so that both the old and the new place are redrawn.
    bottomLine.invalidate();
    // Rows start at y 34 and are 33 high: five end at 34 + 165 = 199 and seven at 34 + 231 = 265.
    // Eight end at 298, and the line lies 1 px lower.
    bottomLine.setY(rows == 7 ? 265 : rows == 5 ? 199 : 299);
    bottomLine.invalidate();
}

void detailed_counts::setColours(const std::array<kit::Color, 8>& colours)
{
    colours_ = colours;
    for (int row = 0; row < row_count; ++row) {
        countTexts[row].setColor(rowColour(row));
        countTexts[row].invalidate();
    }
}

kit::Color detailed_counts::rowColour(int row) const
{
    if (format_ == format_gost17216) {
        return row < 7 ? colours_[row + 1] : white;
    }
    if (code_family(uint32_t(format_)) == CodeFamily::differential_classes) {
        return row < 5 ? colours_[row + 2] : white;
    }
    if (code_family(uint32_t(format_)) == CodeFamily::cumulative_size_classes) {
        // Rows 0..3 are sizes A..D, row 5 size E, row 7 size F; the >25 and
        // >50 channels belong to no size.
        switch (row) {
        case 0:
        case 1:
        case 2:
        case 3: return colours_[row + 2];
        case 5: return colours_[6];
        case 7: return colours_[7];
        default: return white;
        }
    }
    return colours_[row];
}

void detailed_counts::updateCounts()
{
    const auto& c = counts;
    for (int row = 0; row < row_count; ++row) {
        // The channel's own count stands for the cumulative formats; the branches below replace it
        // for the others.
        int64_t value = c[row];
        if (format_ == format_gost17216) {
            value = row < 7 ? gost_range_count(c, row) : 0;
        } else if (code_family(uint32_t(format_)) == CodeFamily::differential_classes) {
            switch (row) {
            // A range is the count above its lower bound minus the count above its upper one: 1200
            // over 6 and 300 over 14 give 900 in 6-14. Cases 2 and 3 skip c[4] and c[6], the >25
            // and >50 channels, which bound no range here. Widening to 64 bits keeps the
            // subtraction from overflowing.
            case 0: value = int64_t(c[1]) - c[2]; break;
            case 1: value = int64_t(c[2]) - c[3]; break;
            case 2: value = int64_t(c[3]) - c[5]; break;
            case 3: value = int64_t(c[5]) - c[7]; break;
            case 4: value = c[7]; break;
            default: value = 0; break;
            }
        }
        render_number(countBuffers[row], count_buffer_size, value);
        // The colour is set again here because a new format changes which code position a row
        // takes.
        countTexts[row].setColor(rowColour(row));
        countTexts[row].invalidate();
    }
}
