// The limits screen's widget tree against its layout table: the fresh
// screen, the headers and hidden cells of every format family, the
// temperature unit, and the chooser and keyboard opened from the screen.
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "app/FrontendApplication.h"
#include "texts/Texts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::DumpedWidget;
using layout_check::LayoutRow;

namespace {

// The left edge of position p is 158 + 65 * p, which leaves 5 pixels between cells 60 wide. The
// header test takes the centres from here too, as cell_x[p] + 30.
constexpr int cell_x[8] = {158, 223, 288, 353, 418, 483, 548, 613};
// Index p means the same position in these name tables, in cell_x, and in the headers and
// hidden_cells of a format case, so their order must not change on its own.
const char* const upper_cells[8] = {"upperCell0", "upperCell1", "upperCell2", "upperCell3",
                                    "upperCell4", "upperCell5", "upperCell6", "upperCell7"};
const char* const lower_cells[8] = {"lowerCell0", "lowerCell1", "lowerCell2", "lowerCell3",
                                    "lowerCell4", "lowerCell5", "lowerCell6", "lowerCell7"};
const char* const headers[8] = {"positionHeader0", "positionHeader1", "positionHeader2", "positionHeader3",
                                "positionHeader4", "positionHeader5", "positionHeader6", "positionHeader7"};

// Every cell: a 60 x 60 button over the cell bitmap, its value in text limits_cell_value
// (the limits' own centred value text rather than a wildcard of its own).
std::vector<LayoutRow> cell_rows()
{
    // The two rows of cells are at y 250 and 330, 20 pixels apart. They hold no visibility,
    // because that depends on the format.
    std::vector<LayoutRow> rows;
    for (int p = 0; p < 8; ++p) {
        rows.push_back({.path = upper_cells[p], .x = cell_x[p], .y = 250, .w = 60, .h = 60, .text_id = TextId::limits_cell_value, .bitmaps = {BitmapId::cell_button, BitmapId::cell_button_lit}});
        rows.push_back({.path = lower_cells[p], .x = cell_x[p], .y = 330, .w = 60, .h = 60, .text_id = TextId::limits_cell_value, .bitmaps = {BitmapId::cell_button, BitmapId::cell_button_lit}});
    }
    return rows;
}

// What holds for a fresh screen whatever the format or unit. The format title and the temperature
// header have no text_id here, as theirs vary; the tests add them. The group's cells line up with
// the position cells: 154 + 96 = 250 and 154 + 176 = 330. The labels are centred on the same rows,
// 262 + 18 = 250 + 30.
const std::vector<LayoutRow> fixed_rows = {
    {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
    {.path = "/backgroundTile", .x = 0, .y = 0, .w = 1024, .h = 600, .bitmaps = {BitmapId::background_tile}},
    {.path = "/header", .x = 0, .y = 0, .w = 944, .h = 45},
    {.path = "/title", .text_id = TextId::limits_title},
    {.path = "/sideMenu", .x = 944, .y = 0},
    {.path = "/contaminationTitle", .x = 166, .y = 107, .color = "#ffffff", .text_id = TextId::contamination_limits},
    {.path = "/formatTitle", .x = 161, .y = 140, .w = 293, .h = 42, .color = "#ffffff"},
    {.path = "/upperLabel", .x = 0, .y = 262, .w = 144, .h = 36, .color = "#ffffff", .text_id = TextId::limits_upper},
    {.path = "/lowerLabel", .x = 0, .y = 342, .w = 144, .h = 36, .color = "#ffffff", .text_id = TextId::limits_lower},
    {.path = "/envGroup", .x = 736, .y = 154, .w = 129, .h = 236},
    {.path = "envGroup/unitButton", .x = 69, .y = 0, .w = 60, .h = 93},
    {.path = "envGroup/humidityHeader", .x = 12, .y = 39, .color = "#0994ff", .text_id = TextId::limits_humidity_header},
    {.path = "envGroup/temperatureHeader", .x = 90, .y = 39, .color = "#ff0000"},
    {.path = "envGroup/upperHumidityCell", .x = 0, .y = 96, .w = 60, .h = 60, .visible = 1, .text_id = TextId::limits_cell_value},
    {.path = "envGroup/lowerHumidityCell", .x = 0, .y = 176, .w = 60, .h = 60, .visible = 1, .text_id = TextId::limits_cell_value},
    {.path = "envGroup/upperTemperatureCell", .x = 69, .y = 96, .w = 60, .h = 60, .visible = 1, .text_id = TextId::limits_cell_value},
    {.path = "envGroup/lowerTemperatureCell", .x = 69, .y = 176, .w = 60, .h = 60, .visible = 1, .text_id = TextId::limits_cell_value},
    {.path = "/emptyHint", .x = 166, .y = 474, .color = "#ffffff", .text_id = TextId::limits_empty_hint},
    {.path = "/formatChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 0},
    {.path = "/keyboard", .x = 0, .y = 0, .w = 945, .h = 600, .visible = 0},
};

// Unlike a fixture that opens its screen in SetUp, this one leaves it to open(), because each test
// chooses its format and flags first. The helpers that take a dump let several checks share one,
// while differences() and tap() make their own.
class LimitsLayout : public LayoutFixture {
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        texts::set_language(0);
    }

    // The settings are written before the screen is opened, so that it opens with them. It can be
    // called again within a test to reopen the screen for another format; leaving out the flags
    // sets them back to 0.
    void open(int32_t format, uint32_t display_flags = 0)
    {
        settings.reporting_format = format;
        settings.display_flags = display_flags;
        app().goto_limits_screen();
        frames(2);
    }

    // The text that the widget named `name` shows in `dump`, or why there is none.
    static std::string shown_text(const std::vector<DumpedWidget>& dump, const char* name)
    {
        // A marker rather than an empty string, so that a failure tells a missing widget from one
        // that shows no text. If the name occurs more than once, the last one counts.
        std::string text = "<not in the tree>";
        for (const DumpedWidget& w : dump) {
            if (w.name == name) text = w.text;
        }
        return text;
    }

    // Does the work of differences() on a dump already taken, so that texts and rows are checked
    // against the same tree without dumping again.
    static std::string layout_differences(const std::vector<DumpedWidget>& dump, const std::vector<LayoutRow>& rows)
    {
        std::string out;
        for (const std::string& m : layout_check::compare_layout(dump, rows)) out += m + "\n";
        return out;
    }

    // Taps the widget's centre by its absolute position. Visibility is not considered, so the name
    // must be unique in the whole tree, hidden widgets included; otherwise the assertion fails.
    // That assertion returns only from tap(), not from the test.
    void tap(const char* name)
    {
        int found = 0;
        for (const DumpedWidget& w : dump_screen()) {
            if (w.name != name) continue;
            ++found;
            hal_.tap(int16_t(w.abs_x + w.w / 2), int16_t(w.abs_y + w.h / 2));
        }
        ASSERT_EQ(found, 1) << name;
        frames(2);
    }
};

// Format 0 without flags is the base case: the fixed rows, the cells, and then the two texts that
// the fixed rows leave open.
TEST_F(LimitsLayout, FreshScreenHasTheTableLayout)
{
    open(0);
    EXPECT_EQ(differences(fixed_rows), "");
    EXPECT_EQ(differences(cell_rows()), "");
    EXPECT_EQ(differences({{.path = "/formatTitle", .text_id = TextId::format_iso_4406}, {.path = "temperatureHeader", .text_id = TextId::limits_celsius_header}}),
              "");
}

// Reopens the screen for each format and checks title, size label, headers and cells together.
// Visibility is collected into rows for one comparison at the end, while the wording is checked
// directly against the same dump.
TEST_F(LimitsLayout, EachFormatFamilyShowsItsHeadersAndCells)
{
    struct Case {
        int32_t format;
        bool size_label;
        const char* headers[8];  // nullptr: header hidden
        // Position 0 is the lowest bit: 0x82 hides the cells of positions 1 and 7, 0x02 those of
        // position 1 alone. This is separate from the header, so format 1 shows "µm:" at position
        // 1 over hidden cells.
        unsigned hidden_cells;   // bit p: the cells of position p are hidden
    };
    // A leading line break puts a one-line header on the second line, level with the last line of
    // the two-line ones.
    const Case cases[] = {
        {0, true, {"\n>4", "\n>6", "\n>14", "\n>21", "\n>25", "\n>38", "\n>50", "\n>70"}, 0x00},
        {7, true, {"\n>4", "\n>6", "\n>14", "\n>21", "\n>25", "\n>38", "\n>50", "\n>70"}, 0x00},
        {1, false, {"Basic\nClass", "\nµm:", "\n5-15", "\n15-25", "\n25-50", "\n50-100", "\n>100", nullptr}, 0x82},
        {3, false, {"Basic\nClass", "µm:\nµm(c):", "5-15\n6-14", "15-25\n14-21", "25-50\n21-38", "50-100\n38-70", ">100\n>70", nullptr}, 0x82},
        {4, false, {"Basic\nClass", "µm:\nµm(c):", "5-15\n6-14", "15-25\n14-21", "25-50\n21-38", "50-100\n38-70", ">100\n>70", nullptr}, 0x82},
        {6, false, {"Basic\nClass", "µm:\nµm(c):", "5-15\n6-14", "15-25\n14-21", "25-50\n21-38", "50-100\n38-70", ">100\n>70", nullptr}, 0x82},
        {2, false, {"Basic\nClass", nullptr, "\nA", "\nB", "\nC", "\nD", "\nE", "\nF"}, 0x02},
        {8, false, {"Basic\nClass", nullptr, "\nA", "\nB", "\nC", "\nD", "\nE", "\nF"}, 0x02},
        {5, false, {"Basic\nClass", "\nµm(c):", "\n>4", "\n>6", "\n>14", "\n>21", "\n>38", "\n>70"}, 0x02},
        {9, false, {"Basic\nClass", "1-2", "2-5", "5-10", "10-25", "25-50", "50-\n100", "100-\n200"}, 0x00},
    };
    for (const Case& c : cases) {
        // Names the format in each failure, since the same checks run for every case.
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        open(c.format);
        const std::vector<DumpedWidget> dump = dump_screen();
        // The title's id is found by adding the format number to the first format's id, so those
        // ids must be consecutive and in the order of the format numbers.
        std::vector<LayoutRow> rows = {
            {.path = "/formatTitle", .text_id = TextId::format_iso_4406 + c.format},
            {.path = "/sizeLabel", .visible = c.size_label ? 1 : 0},
        };
        for (int p = 0; p < 8; ++p) {
            // For 0x82 and p = 7 the shift leaves 1, so the cells are expected hidden; for p = 6
            // it leaves 2, whose lowest bit is 0, so they are expected shown.
            const int cell_shown = (c.hidden_cells >> p) & 1 ? 0 : 1;
            // The headers show their wording in the small font, centred over
            // their cell with the last line just above the upper row, so that
            // two-line ranges fit the 65-pixel pitch of the cells.
            rows.push_back({.path = headers[p], .visible = c.headers[p] ? 1 : 0});
            rows.push_back({.path = upper_cells[p], .visible = cell_shown});
            rows.push_back({.path = lower_cells[p], .visible = cell_shown});
            // A hidden header's text is not looked at, only that it is hidden.
            if (c.headers[p]) {
                EXPECT_EQ(shown_text(dump, headers[p]), c.headers[p]) << headers[p];
            }
        }
        // The position and wording matter only where the label is shown. Its x of 93 is one pitch
        // before the first cell, 158 - 65. The path is then in the rows twice, and each row is
        // compared by itself.
        if (c.size_label) {
            // Right-aligned before the first cell, on the headers' last line.
            rows.push_back({.path = "/sizeLabel", .x = 93, .color = "#ffffff"});
            EXPECT_EQ(shown_text(dump, "sizeLabel"), "\nµm(c):");
        }
        EXPECT_EQ(layout_differences(dump, rows), "");
    }
}

// Format 3 suits this check because it has two-line ranges in its headers.
TEST_F(LimitsLayout, HeadersStandCentredOverTheirCellsAboveTheUpperRow)
{
    open(3);
    for (const DumpedWidget& w : dump_screen()) {
        for (int p = 0; p < 8; ++p) {
            // Finds the position p that belongs to this widget by name; other widgets and hidden
            // headers are passed over.
            if (w.name != headers[p] || !w.visible) continue;
            // One pixel of tolerance, because halving an odd width drops a half: a header 65 wide
            // counts 32 to its middle.
            EXPECT_NEAR(w.x + w.w / 2, cell_x[p] + 30, 1) << w.name;
            // The bottom edge is 7 pixels above the upper cells at 250.
            EXPECT_EQ(w.y + w.h, 243) << w.name;
            // Centred headers no wider than the pitch cannot run into their neighbours.
            EXPECT_LE(w.w, 65) << w.name << " is wider than the cells' pitch";
        }
    }
}

TEST_F(LimitsLayout, FahrenheitShowsItsHeader)
{
    // Only the text differs from Celsius; position and colour repeat what the fixed rows expect.
    open(0, display_fahrenheit);
    EXPECT_EQ(differences({{.path = "temperatureHeader", .x = 90, .y = 39, .color = "#ff0000", .text_id = TextId::limits_fahrenheit_header}}),
              "");
}

TEST_F(LimitsLayout, TheFormatTitleOpensTheChooserAndACellTheKeyboard)
{
    open(0);
    // The chooser starts hidden, as the fixed rows state, and this tap is what shows it.
    tap("formatTitle");
    EXPECT_EQ(differences({{.path = "/formatChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
                           {.path = "formatChooser/radioIso4406", .x = 0, .y = 12, .visible = 1}}),
              "");
    // The chooser covers the full 1024 by 600, so it is closed before a cell beneath it is tapped.
    tap("closeButton");
    EXPECT_EQ(differences({{.path = "/formatChooser", .visible = 0}}), "");

    // Position 2 has visible cells in format 0, whose hidden_cells mask is 0x00.
    tap("upperCell2");
    EXPECT_EQ(differences({{.path = "/keyboard", .x = 0, .y = 0, .w = 945, .h = 600, .visible = 1},
                           {.path = "keyboard/title", .visible = 1, .text_id = TextId::limit_entry_title}}),
              "");
}

}  // namespace
