// The WRD6 results screen's widget tree against its layout table, with the
// sample-port pictogram in its online and bottle pictures.
#include <string>

#include "LayoutFixture.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::DumpedWidget;
using layout_check::LayoutRow;

namespace {

// Names of the children of the widget named `parent` (the root when
// empty), in drawing order.
std::vector<std::string> children_of(const std::vector<DumpedWidget>& dump, const std::string& parent)
{
    // Stays -1 when no widget has the name, and the result is then an empty list. A misspelled or
    // removed parent so shows up as a mismatch against the expected names.
    int index = -1;
    // The scan does not stop at a match, so when two widgets share a name the last one in the dump
    // wins. The match is on the bare name, not on a path, so a parent passed here should have a
    // name that is unique on the screen.
    for (size_t i = 0; i < dump.size() && !parent.empty(); ++i) {
        if (dump[i].name == parent) index = int(i);
    }
    // The root is entry 0 of the dump. Parent links are indexes into the same vector, so the
    // root's direct children carry parent 0.
    if (parent.empty()) index = 0;
    std::vector<std::string> out;
    // Walking the dump from front to back keeps its order, which lets the callers check drawing
    // order by comparing vectors. Grandchildren are left out because their parent index is that of
    // the container between.
    for (const DumpedWidget& w : dump) {
        // Without the test on index, an unknown name would match entries whose own parent is
        // stored as -1.
        if (index >= 0 && w.parent == index) out.push_back(w.name);
    }
    return out;
}

// Puts each test on the WRD6 screen with the start-up settings plus the variant bit. A test that
// needs another state has to change the settings and enter the screen again, as the bottle test
// does.
class Wrd6Layout : public LayoutFixture {
protected:
    void SetUp() override
    {
        // The common set-up has to come first, since the lines below change settings and drive the
        // application on top of the state it leaves.
        LayoutFixture::SetUp();
        // The bit is or-ed in, which adds 4 and keeps the other options. The print button's row
        // relies on that: it expects bit 10 (1024) to be still set. The variant is chosen before
        // the screen is entered, so the screen starts with it.
        settings.hw_options |= 1u << 2;  // the WRD6 variant
        app().goto_wrd6_screen();
        // The tests read the widget tree straight after set-up, so the screen change and its first
        // updates need these frames to take effect.
        frames(2);
    }
};

// The table and the child lists complement each other: the rows fix places, colours and contents,
// while the lists fix which widgets exist and in what order they are drawn.
TEST_F(Wrd6Layout, FreshScreenHasTheTableLayout)
{
    // A leading slash marks a child of the root; other paths give the parent's name and the
    // child's. Positions are relative to the parent: startButton at (10, 52) in testContainer at
    // (774, 488) lands at (784, 540) on the screen, in one column with flushButton at x 784. A row
    // names just the fields it pins. The battery fill's width comes from 78 * 30 / 100 = 23.4, in
    // whole pixels 23.
    const std::vector<LayoutRow> rows = {
        {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/backgroundTile", .x = 0, .y = 0, .w = 1024, .h = 600, .bitmaps = {BitmapId::background_tile}},
        // The device is idle at start: the flush rule shows text manual_flush in yellow
        // in place of the layout's text wrd6_manual_flush.
        {.path = "/flushButton", .x = 784, .y = 392, .w = 230, .h = 60, .visible = 1, .color = "#ffff00", .text_id = TextId::manual_flush, .bitmaps = {BitmapId::button_wide, BitmapId::button_wide_pressed}},
        {.path = "/testContainer", .x = 774, .y = 488, .w = 250, .h = 112},
        // The start label follows the activity: "Start" in green, idle.
        {.path = "testContainer/startButton", .x = 10, .y = 52, .w = 230, .h = 60, .color = "#00ff00", .text_id = TextId::activity_start, .bitmaps = {BitmapId::button_wide, BitmapId::button_wide_pressed}},
        {.path = "testContainer/progressBar", .x = 13, .y = 56, .w = 0, .h = 50, .color = "#00ff63", .alpha = 56},
        // Volumes and bottle only for a bottle test (test type 1 at start).
        {.path = "testContainer/volumesText", .x = 37, .y = -1, .w = 178, .h = 45, .visible = 0, .color = "#ffffff", .text_id = TextId::main_flush_sample_volumes},
        // Shown only for a bottle test, like the volumes.
        {.path = "testContainer/bottleIcon", .x = 26, .y = 64, .w = 32, .h = 35, .visible = 0, .bitmaps = {BitmapId::bottle}},
        // Both marks are hidden by the presenter as the screen starts.
        {.path = "/simulationMark", .x = 106, .y = 253, .visible = 0, .color = "#ff0000", .text_id = TextId::simulation_badge},
        {.path = "/samplePortToggle", .x = 704, .y = 49, .w = 320, .h = 300},
        {.path = "/divider", .x = 640, .y = 0, .w = 1, .h = 600, .color = "#ffffff"},
        // Shown unless the test type is 2.
        {.path = "/continuousToggle", .x = 684, .y = 540, .w = 60, .h = 60, .visible = 1, .bitmaps = {BitmapId::continuous_off, BitmapId::continuous_on}},
        // Shown: the printer option (bit 10) is set at start-up.
        {.path = "/printButton", .x = 190, .y = 530, .w = 60, .h = 60, .visible = 1, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::print, BitmapId::print}},
        {.path = "/simulationMarkLower", .x = 809, .y = 452, .visible = 0, .color = "#ff0000", .text_id = TextId::simulation_badge},
        {.path = "/labelText", .x = 10, .y = 0, .w = 928, .h = 49, .color = "#fcfcfc", .text_id = TextId::wrd6_label},
        {.path = "/detailContainer", .x = 10, .y = 209, .w = 241, .h = 300},
        // The result shows the count table at once.
        {.path = "detailContainer/detailedCounts", .x = 0, .y = 0, .w = 240, .h = 300, .visible = 1},
        {.path = "/humidityContainer", .x = 439, .y = 89, .w = 180, .h = 60},
        {.path = "humidityContainer/humidityText", .x = 70, .y = 14, .w = 110, .h = 32, .color = "#ffffff", .text_id = TextId::humidity_value},
        {.path = "humidityContainer/humidityIcon", .x = 10, .y = 16, .w = 40, .h = 28, .bitmaps = {BitmapId::humidity}},
        {.path = "/temperatureContainer", .x = 439, .y = 149, .w = 180, .h = 60},
        {.path = "temperatureContainer/temperatureText", .x = 70, .y = 14, .w = 110, .h = 32, .color = "#ffffff", .text_id = TextId::celsius_value},
        {.path = "temperatureContainer/temperatureIcon", .x = 16, .y = 2, .w = 28, .h = 57, .bitmaps = {BitmapId::thermometer}},
        {.path = "/batteryGauge", .x = 479, .y = 550, .w = 85, .h = 22},
        // 30 % at start: 23 of 78 pixels in (200, 120, 0) at alpha 200.
        {.path = "batteryGauge/fill", .x = 2, .y = 2, .w = 23, .h = 18, .color = "#c87800", .alpha = 200},
        {.path = "batteryGauge/terminal", .x = 81, .y = 3, .w = 4, .h = 16, .color = "#bababa"},
        {.path = "batteryGauge/frameTop", .x = 0, .y = 0, .w = 80, .h = 2, .color = "#bababa"},
        {.path = "batteryGauge/frameBottom", .x = 0, .y = 20, .w = 80, .h = 2, .color = "#bababa"},
        {.path = "batteryGauge/frameLeft", .x = 0, .y = 2, .w = 2, .h = 20, .color = "#bababa"},
        {.path = "batteryGauge/frameRight", .x = 78, .y = 2, .w = 2, .h = 20, .color = "#bababa"},
        {.path = "batteryGauge/valueText", .x = 3, .y = -2, .w = 82, .h = 22, .color = "#ffffff", .text_id = TextId::gauge_value},
        {.path = "/formatChooser", .x = 0, .y = 0, .visible = 0},
        {.path = "/codePanel", .x = 10, .y = 58, .w = 609, .h = 151},
        {.path = "codePanel/classText", .x = 0, .y = 100, .w = 388, .h = 50},
        {.path = "codePanel/codeText", .x = 0, .y = 50, .w = 388, .h = 50},
        // The presenter names the format in use (ISO 4406 at start) in place
        // of the layout's text format_as_4059e_table_2.
        {.path = "codePanel/formatTitle", .x = 0, .y = 11, .color = "#ffffff", .text_id = TextId::format_iso_4406},
        {.path = "/settingsButton", .x = 10, .y = 530, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::settings, BitmapId::settings}},
        {.path = "/usbIndicator", .x = 394, .y = 520, .w = 80, .h = 80},
        {.path = "/reloadButton", .x = 0, .y = 540, .w = 60, .h = 60, .visible = 0, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::settings, BitmapId::settings}},
        {.path = "/testTypeChooser", .x = 0, .y = 0, .visible = 0},
        {.path = "/assertDialog", .x = 0, .y = 0, .visible = 0},
        {.path = "/yesNoDialog", .x = 0, .y = 0, .visible = 0},
        {.path = "/infoDialog", .x = 0, .y = 0, .visible = 0},
        {.path = "/keyboard", .x = 0, .y = 0, .w = 945, .h = 600, .visible = 0},
    };
    // No frame is run in this test after the dump is taken, so the table and the child lists are
    // checked against the same moment.
    const std::vector<DumpedWidget> d = dump_screen();
    EXPECT_EQ(differences(rows), "");
    // Later entries are drawn over earlier ones, so the background comes first and the choosers,
    // dialogs and keyboard must stay near the end to cover the screen when shown. The comparison
    // is of whole vectors: an added, missing or swapped child of the root fails it, even if each
    // row of the table still matches.
    const std::vector<std::string> order = {
        "background",
        "backgroundTile",
        "flushButton",
        "testContainer",
        "simulationMark",
        "samplePortToggle",
        "divider",
        "continuousToggle",
        "printButton",
        "simulationMarkLower",
        "labelText",
        "detailContainer",
        "humidityContainer",
        "temperatureContainer",
        "batteryGauge",
        "formatChooser",
        "codePanel",
        "settingsButton",
        "usbIndicator",
        "reloadButton",
        "testTypeChooser",
        "assertDialog",
        "yesNoDialog",
        "infoDialog",
        "keyboard",
    };
    EXPECT_EQ(children_of(d, ""), order);
    // The progress bar at (13, 56), 50 high, lies within the start button's area, which begins at
    // (10, 52) and is 60 high. It has to follow the button to be drawn over it, and its low alpha
    // of 56 lets the label show through. The bottle icon overlaps the button too and also comes
    // later.
    EXPECT_EQ(children_of(d, "testContainer"),
              (std::vector<std::string>{"startButton", "progressBar", "volumesText", "bottleIcon"}));
    EXPECT_EQ(children_of(d, "codePanel"), (std::vector<std::string>{"classText", "codeText", "formatTitle"}));
    // The value text overlaps the fill, so it has to come last to stay readable.
    EXPECT_EQ(children_of(d, "batteryGauge"),
              (std::vector<std::string>{"fill", "terminal", "frameTop", "frameBottom", "frameLeft", "frameRight",
                                        "valueText"}));
}

// The pictogram's children, with what the test type changes: online shows
// the lower (high-pressure) port in use, a bottle test the middle one.
std::vector<LayoutRow> sample_port_rows(bool bottle)
{
    // The green ring marks the port in use and the grey one the other. The top port's ring keeps
    // its own colour in both pictures.
    const char* lower_ring = bottle ? "#b8b8b8" : "#a2fc81";
    const char* middle_ring = bottle ? "#a2fc81" : "#b8b8b8";
    // These two are always opposite, and they are ints because they go straight into the rows'
    // visible field. With bottle false, the lower label and arrow, the refuse icon on the middle
    // port and the online title are expected; with bottle true, their counterparts are.
    const int online = bottle ? 0 : 1;
    const int offline = bottle ? 1 : 0;
    // Idle at start: nothing of the pictogram is dimmed (a running test
    // would dim everything but the inner tube to 64).
    constexpr int pictogram_alpha = 255;
    // The three rings stand 80 pixels apart, at y 70, 150 and 230, and are centred in the tube:
    // 189 + (80 - 60) / 2 = 199. Each 30-pixel icon is centred in its 60-pixel ring, so the lower
    // one is at (199 + 15, 230 + 15) = (214, 245). Labels sit 12 below their ring's top, as 230 +
    // 12 = 242. Moving a port therefore means changing its ring, icon, label and arrow rows
    // together.
    return {
        {.path = "samplePortToggle/tubeOuter", .x = 189, .y = 60, .w = 80, .h = 240, .color = "#ffffff", .alpha = pictogram_alpha},
        {.path = "samplePortToggle/tubeInner", .x = 189, .y = 60, .w = 80, .h = 240, .color = "#383838", .alpha = 255},
        {.path = "samplePortToggle/lowerPortRing", .x = 199, .y = 230, .w = 60, .h = 60, .color = lower_ring, .alpha = pictogram_alpha},
        {.path = "samplePortToggle/lowerPortIcon", .x = 214, .y = 245, .w = 30, .h = 30, .visible = offline, .alpha = pictogram_alpha, .bitmaps = {BitmapId::refuse}},
        {.path = "samplePortToggle/lowerPortLabel", .x = 0, .y = 242, .w = 180, .h = 36, .visible = online, .color = "#a2fc81", .alpha = pictogram_alpha, .text_id = TextId::port_high_pressure},
        {.path = "samplePortToggle/middlePortRing", .x = 199, .y = 150, .w = 60, .h = 60, .color = middle_ring, .alpha = pictogram_alpha},
        {.path = "samplePortToggle/middleArrow", .x = 274, .y = 156, .visible = offline, .color = "#a6e690", .alpha = pictogram_alpha, .text_id = TextId::port_middle_arrow},
        {.path = "samplePortToggle/middlePortIcon", .x = 214, .y = 165, .w = 30, .h = 30, .visible = online, .alpha = pictogram_alpha, .bitmaps = {BitmapId::refuse}},
        {.path = "samplePortToggle/middlePortLabel", .x = 0, .y = 162, .w = 180, .h = 36, .visible = offline, .color = "#a6e690", .alpha = pictogram_alpha, .text_id = TextId::port_low_pressure},
        {.path = "samplePortToggle/topPortRing", .x = 199, .y = 70, .w = 60, .h = 60, .color = "#ffca7a", .alpha = pictogram_alpha},
        {.path = "samplePortToggle/topPortIcon", .x = 214, .y = 85, .w = 30, .h = 30, .visible = 0, .alpha = pictogram_alpha, .bitmaps = {BitmapId::refuse}},
        {.path = "samplePortToggle/topPortLabel", .x = 0, .y = 82, .w = 180, .h = 36, .visible = 1, .color = "#ffca7a", .alpha = pictogram_alpha, .text_id = TextId::port_waste},
        {.path = "samplePortToggle/onlineTitle", .x = 97, .y = 0, .w = 204, .h = 48, .visible = online, .color = "#ffffff", .alpha = pictogram_alpha, .text_id = TextId::port_online_title},
        {.path = "samplePortToggle/offlineTitle", .x = 110, .y = 0, .w = 204, .h = 48, .visible = offline, .color = "#ffffff", .alpha = pictogram_alpha, .text_id = TextId::port_offline_title},
        {.path = "samplePortToggle/lowerArrow", .x = 274, .y = 236, .visible = online, .color = "#a6e690", .alpha = pictogram_alpha, .text_id = TextId::port_lower_arrow},
        {.path = "samplePortToggle/topArrow", .x = 275, .y = 82, .visible = 1, .color = "#ffca7a", .alpha = pictogram_alpha, .text_id = TextId::port_top_arrow},
    };
}

// Needs no steps of its own, because set-up leaves the screen open with the start-up test type 1,
// which is not a bottle test.
TEST_F(Wrd6Layout, SamplePortPictogramShowsTheOnlinePort)
{
    const std::vector<DumpedWidget> d = dump_screen();
    EXPECT_EQ(differences(sample_port_rows(false)), "");
    // Hidden widgets belong to the list as well: lowerPortIcon is not visible in this picture but
    // keeps its place. The inner tube has the same rectangle as the outer one and must follow it,
    // and each icon follows the ring it is drawn on.
    EXPECT_EQ(children_of(d, "samplePortToggle"),
              (std::vector<std::string>{"tubeOuter", "tubeInner", "lowerPortRing", "lowerPortIcon", "lowerPortLabel",
                                        "middlePortRing", "middleArrow", "middlePortIcon", "middlePortLabel",
                                        "topPortRing", "topPortIcon", "topPortLabel", "onlineTitle", "offlineTitle",
                                        "lowerArrow", "topArrow"}));
}

TEST_F(Wrd6Layout, BottleTestShowsTheMiddlePortVolumesAndBottle)
{
    // Set-up has already opened the screen with test type 1, so the type is changed first and the
    // screen entered again, which makes it start as a bottle test.
    settings.test_type = 2;
    app().goto_wrd6_screen();
    frames(2);
    // Not const, as the parts outside the pictogram that depend on the test type are appended.
    // Each of them is the reverse of the fresh screen's table: volumes and bottle go from 0 to 1,
    // the continuous toggle from 1 to 0. Their positions are left to that table.
    std::vector<LayoutRow> rows = sample_port_rows(true);
    rows.push_back({.path = "testContainer/volumesText", .visible = 1});
    rows.push_back({.path = "testContainer/bottleIcon", .visible = 1});
    rows.push_back({.path = "/continuousToggle", .visible = 0});
    EXPECT_EQ(differences(rows), "");
}

}  // namespace
