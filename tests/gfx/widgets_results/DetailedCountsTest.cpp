// The count table laid out per reporting format, with the alarm colours.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ResultsScene.h"
#include "codes/CodeStandards.h"
#include "widgets/detailed_counts.h"
#include "texts/TextIds.h"

namespace {

using results_test::ResultsScene;
using results_test::utf8;

// Checks the count table row by row: which labels, numbers and colours a reporting format puts
// where, and which rows it hides. A table is added to a small scene, given its counts, format and
// colours, and then read back through its accessors or from the drawn pixels. The expected layouts
// stand in one list that a single loop works through, reusing one table so that leftovers of an
// earlier format would show.
constexpr kit::Color W{255, 255, 255};  // no limit
constexpr kit::Color G{115, 255, 115};  // within limits
constexpr kit::Color Y{255, 255, 115};  // warning
constexpr kit::Color R{255, 115, 115};  // alarm
constexpr kit::Color N{128, 128, 128};  // no value
// Alarm colours of the eight code positions; position 1 and 4 coloured too,
// so that a row that takes the wrong position shows it.
constexpr std::array<kit::Color, 8> mixed = {Y, N, G, R, W, Y, R, G};

// All eight differ, so a row that reads the wrong channel shows a wrong number.
constexpr std::array<int32_t, 8> counts = {52000, 20000, 3100, 900, 510, 120, 45, 7};

// What one format must show. The three vectors hold one entry per visible row, so their length
// equals rows.
struct Layout {
    int32_t format;
    int rows;
    kit::TypedTextId header;
    // With five and seven rows the line lies at 34 + 33 * rows, 199 and 265; with eight it is at
    // 299, the last pixel row of the 300-px scene.
    int16_t bottom_line_y;
    std::vector<kit::TypedTextId> labels;
    std::vector<std::string> texts;
    std::vector<kit::Color> colours;
};

// The expected numbers come from gost_range_count() itself, so format 9 is checked for showing
// range r in row r, not for the sums behind it.
std::vector<std::string> gost_texts()
{
    std::vector<std::string> t;
    for (int r = 0; r < 7; ++r) t.push_back(std::to_string(gost_range_count(counts, r)));
    return t;
}

TEST(DetailedCounts, LaysOutEveryFormatFamily)
{
    const std::vector<std::string> channels = {"52000", "20000", "3100", "900", "510", "120", "45", "7"};
    const std::vector<kit::TypedTextId> channel_labels = {59, 58, 57, 56, 55, 54, 53, 52};
    // The five-row formats use channels 1, 2, 3, 5 and 7: 20000 - 3100 = 16900, 3100 - 900 = 2200,
    // 900 - 120 = 780, 120 - 7 = 113, and 7 alone. Colours shift too: in formats 2 and 8, sizes
    // A..F take positions 2..7, so the first row is G, not Y.
    const Layout layouts[] = {
        {0, 8, 50, 299, channel_labels, channels, {Y, N, G, R, W, Y, R, G}},
        {7, 8, 50, 299, channel_labels, channels, {Y, N, G, R, W, Y, R, G}},
        // Differences of neighbouring channels; ranges take positions 2..6.
        {1, 5, 51, 199, {49, 48, 47, 46, 45}, {"16900", "2200", "780", "113", "7"}, {G, R, W, Y, R}},
        {4, 5, 50, 199, {44, 43, 42, 41, 52}, {"16900", "2200", "780", "113", "7"}, {G, R, W, Y, R}},
        // Sizes A..F are channels 0, 1, 2, 3, 5, 7; >25 and >50 stay white.
        {2, 8, 50, 299, channel_labels, channels, {G, R, W, Y, W, R, W, G}},
        {8, 8, 50, 299, channel_labels, channels, {G, R, W, Y, W, R, W, G}},
        {9, 7, 51, 265, {38, 37, 40, 39, 47, 46, 36}, gost_texts(), {N, G, R, W, Y, R, G}},
        // Outside 0..9: the table of ISO 4406.
        {12, 8, 50, 299, channel_labels, channels, {Y, N, G, R, W, Y, R, G}},
        {-1, 8, 50, 299, channel_labels, channels, {Y, N, G, R, W, Y, R, G}},
    };
    ResultsScene scene(240, 300);
    detailed_counts table;
    scene.screen.add(table);
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.format);
        // From another format's layout, so that nothing is left from the start.
        table.setFormat(l.rows == 5 ? 9 : 1);
        table.counts = counts;
        table.setFormat(l.format);
        table.setColours(mixed);
        table.updateCounts();
        scene.redraw();

        EXPECT_EQ(table.sizeHeaderText().getTypedText().getId(), l.header);
        EXPECT_EQ(table.bottomLineBox().getY(), l.bottom_line_y);
        EXPECT_EQ(table.bottomLineBox().getWidth(), 234);
        for (int row = 0; row < 8; ++row) {
            SCOPED_TRACE(row);
            const bool shown = row < l.rows;
            EXPECT_EQ(table.sizeLabel(row).isVisible(), shown);
            EXPECT_EQ(table.countText(row).isVisible(), shown);
            // Hidden rows have no entry in the expected vectors, so indexing them would run past
            // the end.
            if (!shown) continue;
            EXPECT_EQ(table.sizeLabel(row).getTypedText().getId(), l.labels[std::size_t(row)]);
            EXPECT_EQ(utf8(table.countText(row).getWildcard()), l.texts[std::size_t(row)]);
            EXPECT_EQ(table.countText(row).getColor(), l.colours[std::size_t(row)]);
        }
    }
}

TEST(DetailedCounts, StartsAtZeroAndRendersExtremeDifferences)
{
    ResultsScene scene(240, 300);
    detailed_counts table;
    scene.screen.add(table);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(utf8(table.countText(row).getWildcard()), "0");
    EXPECT_EQ(table.sizeHeaderText().getTypedText().getId(), TextId::counts_header_um);

    // The differences need more than 32 bits: row 0 is 2147483647 - (-2147483648) = 4294967295,
    // and row 1 is -2147483648 - 5 = -2147483653. Row 2 is 5 - 9 = -4.
    table.counts = {0, INT32_MAX, INT32_MIN, 5, 0, 9, 0, INT32_MIN};
    // No updateCounts() follows, so setFormat() alone must refresh the texts.
    table.setFormat(1);
    EXPECT_EQ(utf8(table.countText(0).getWildcard()), "4294967295");
    EXPECT_EQ(utf8(table.countText(1).getWildcard()), "-2147483653");
    EXPECT_EQ(utf8(table.countText(2).getWildcard()), "-4");
    EXPECT_EQ(utf8(table.countText(3).getWildcard()), "2147483657");
    EXPECT_EQ(utf8(table.countText(4).getWildcard()), "-2147483648");
    scene.redraw();
}

TEST(DetailedCounts, CountsAreDrawnInTheirRowColours)
{
    ResultsScene scene(240, 300);
    detailed_counts table;
    scene.screen.add(table);
    table.counts = {888888, 888888, 888888, 888888, 888888, 888888, 888888, 888888};
    table.setFormat(2);
    table.setColours({R, R, R, R, R, R, R, R});
    table.updateCounts();
    scene.redraw();
    // Looks for one pixel of exactly this colour in the row's 33-px band, between x 90 and 229.
    // Row 4 covers y 166 to 198.
    auto has = [&](int row, kit::Color c) {
        const int y0 = 34 + 33 * row;
        for (int y = y0; y < y0 + 33; ++y)
            for (int x = 90; x < 230; ++x)
                if (scene.at(x, y) == results_test::shown(c)) return true;
        return false;
    };
    // >25 and >50 (rows 4 and 6) white, the sizes red.
    for (int row = 0; row < 8; ++row) {
        const bool white_row = row == 4 || row == 6;
        // Both colours are checked in both directions, so a row drawn partly in the wrong colour
        // fails as well.
        EXPECT_EQ(has(row, W), white_row) << row;
        EXPECT_EQ(has(row, R), !white_row) << row;
    }
}

}  // namespace
