// The date and time setter and the Wi-Fi panel with its network chooser,
// each opened on the settings screen as the operator opens it, against
// their layout tables.
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "app/FrontendApplication.h"
#include "wifi/ReplyQueue.h"
#include "texts/Texts.h"
#include "wifi/WifiModuleStatus.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::DumpedWidget;
using layout_check::LayoutRow;

namespace {

// The subtree of the `n`th child (counting from 0) of the one widget named
// `parent`, with that child as its root, so that rows can name the parts of
// one of several equal drawables ("/band").
std::vector<DumpedWidget> nth_child_tree(const std::vector<DumpedWidget>& dump, const std::string& parent, int n)
{
    // If several widgets bear the parent's name, the last one in the dump is taken, so the name
    // should be unique.
    int p = -1;
    for (int i = 0; i < int(dump.size()); ++i) {
        if (dump[i].name == parent) p = i;
    }
    // The short-circuit counts only children of p: seen moves on when the parent matches and at no
    // other row. The test of p keeps an unknown parent name from matching a row whose parent is
    // -1, which is how a root is marked below.
    int start = -1;
    for (int i = 0, seen = 0; i < int(dump.size()) && start < 0; ++i) {
        if (p >= 0 && dump[i].parent == p && seen++ == n) start = i;
    }
    std::vector<DumpedWidget> out;
    // An empty result means that the parent is not in the dump or has no more than n children.
    if (start < 0) return out;
    const int depth = dump[start].depth;
    // In a depth-first dump the subtree is one unbroken run: it ends at the first row that is no
    // deeper than its root.
    for (int i = start; i < int(dump.size()) && (i == start || dump[i].depth > depth); ++i) {
        DumpedWidget w = dump[i];
        // Depths and parent indexes are rebased so that the copy is a complete tree of its own.
        // With start 40 at depth 5, a row of depth 6 whose parent is 40 becomes depth 1 with
        // parent 0. The x and y values stay relative to the original parent, so the new root still
        // tells its place in the list.
        w.depth -= depth;
        w.parent = i == start ? -1 : w.parent - start;
        out.push_back(w);
    }
    return out;
}

// Puts each message on its own line. Agreement gives an empty string, so comparing the result with
// "" prints every difference when a test fails. It serves the subtrees cut out by nth_child_tree,
// which differences() cannot take because it dumps the whole screen itself.
std::string joined(const std::vector<std::string>& messages)
{
    std::string out;
    for (const std::string& m : messages) out += m + "\n";
    return out;
}

// Opens the settings screen in a known state for each test. The tests then reach a panel with
// tap(), let pending replies arrive with deliver_replies() where they need scan results, and
// compare a fresh dump with their rows.
class DatetimeWifiLayout : public LayoutFixture {
protected:
    // The base set-up comes first because app() is used below. Language, module status, options
    // and test type are all set before the screen is opened, so that it opens with them; the two
    // frames then run before a test looks at the tree.
    void SetUp() override
    {
        LayoutFixture::SetUp();
        texts::set_language(0);
        wifi_module_status = WifiModuleStatus{};
        settings.hw_options = hw_rh_sensor | hw_printer | hw_wifi;
        settings.test_type = test_online;
        settings.language = 0;
        app().goto_settings_screen();
        frames(2);
    }
    // The module status is reset after the base tear-down, so that what one test's replies stored
    // does not reach a later test.
    void TearDown() override
    {
        LayoutFixture::TearDown();
        wifi_module_status = WifiModuleStatus{};
    }

    // Taps the middle of the one visible widget with this name, found in a fresh dump by its
    // absolute position: a 60 by 60 button at (768, 51) is tapped at (798, 81). Hidden namesakes
    // are skipped.
    void tap(const char* name)
    {
        int found = 0;
        for (const DumpedWidget& w : dump_screen()) {
            if (w.name != name || !w.visible) continue;
            ++found;
            hal_.tap(int16_t(w.abs_x + w.w / 2), int16_t(w.abs_y + w.h / 2));
        }
        // Zero or several visible matches fail the test, but the assertion returns only from
        // tap(); the calling test goes on. With several matches each of them has been tapped by
        // then.
        ASSERT_EQ(found, 1) << name;
        frames(2);
    }
    // Runs frames until the simulated module's replies have all been delivered.
    void deliver_replies()
    {
        // The limit of 400 frames keeps a reply that never arrives from hanging the test; reaching
        // it is not reported here but shows in the checks that follow. The two extra frames run
        // after the last reply has left the queue.
        for (int i = 0; i < 400 && pending_replies().size() != 0; ++i) frames(1);
        frames(2);
    }
};

// Checks the setter in full, then that one of its cells leads on to the keyboard. In the date
// group 341 is the right edge of the day cell, 281 + 60. At 420 wide the group reaches 121 + 420 =
// 541, which is 12 pixels past the left edge of the time group at 529.
TEST_F(DatetimeWifiLayout, DateAndTimeSetterOpensFromItsRow)
{
    // The setter has to be opened first, since the rows expect it to be visible. The frame and the
    // inner box make a border one pixel wide: the inner box starts at (1, 1) and is 831 - 2 = 829
    // by 523 - 2 = 521.
    tap("dateTimeRow");
    // The setter's parts are placed relative to its panel; the zone group is
    // a framed box, so its title, notice and cell lie on the panel at the
    // group's offset (121, 122).
    const std::vector<LayoutRow> rows = {
        {.path = "/dateTimeSetter", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "dateTimeSetter/dimmer", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "dateTimeSetter/panel", .x = 97, .y = 39, .w = 831, .h = 523},
        {.path = "dateTimeSetter/panel/panelFrame", .x = 0, .y = 0, .w = 831, .h = 523, .color = "#ffffff"},
        {.path = "dateTimeSetter/panel/panelInner", .x = 1, .y = 1, .w = 829, .h = 521, .color = "#000000"},
        {.path = "dateTimeSetter/panel/title", .x = 353, .y = 27, .color = "#ffffff", .text_id = TextId::datetime_title},
        {.path = "dateTimeSetter/clockPicture", .x = 283, .y = 16, .w = 50, .h = 50, .bitmaps = {BitmapId::clock}},
        {.path = "dateTimeSetter/zoneGroup", .x = 121, .y = 122, .w = 580, .h = 101, .color = "#000000"},
        {.path = "dateTimeSetter/zoneTitle", .x = 121 + 35, .y = 122 + 0, .color = "#ffffff", .text_id = TextId::datetime_zone_title},
        {.path = "dateTimeSetter/zoneNotice", .x = 121 + 187, .y = 122 + 45, .color = "#ffffff", .text_id = TextId::datetime_zone_notice},
        {.path = "dateTimeSetter/zoneCell", .x = 121 + 0, .y = 122 + 29, .w = 180, .h = 60},
        {.path = "zoneCell/button", .x = 5, .y = 0, .w = 170, .h = 60, .bitmaps = {BitmapId::cell_button_wide, BitmapId::cell_button_wide}},
        {.path = "zoneCell/text", .x = 24, .y = 16, .w = 132, .h = 29, .color = "#ffffff", .text_id = TextId::datetime_zone_value},
        // 420 wide rather than 341 so that the day label ("ДЕНЬ") is not cut off.
        {.path = "dateTimeSetter/dateGroup", .x = 121, .y = 254, .w = 420, .h = 133},
        {.path = "dateGroup/dateTitle", .x = 170, .y = 0, .color = "#ffffff", .text_id = TextId::datetime_date_title},
        {.path = "dateGroup/yearCell", .x = 0, .y = 33, .w = 180, .h = 60},
        {.path = "yearCell/button", .x = 5, .y = 0, .w = 170, .h = 60, .bitmaps = {BitmapId::cell_button_wide, BitmapId::cell_button_wide}},
        // The values stand centred in a box over the whole button (the
        // centre the table's positions give), so that no value is cut off.
        {.path = "yearCell/text", .x = 5, .y = 16, .w = 170, .color = "#ffffff", .text_id = TextId::datetime_year_value},
        {.path = "dateGroup/monthCell", .x = 209, .y = 33, .w = 60, .h = 60},
        {.path = "monthCell/button", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::cell_button, BitmapId::cell_button}},
        {.path = "monthCell/text", .x = 0, .y = 16, .w = 60, .color = "#ffffff", .text_id = TextId::datetime_month_value},
        {.path = "dateGroup/dayCell", .x = 281, .y = 33, .w = 60, .h = 60},
        {.path = "dayCell/button", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::cell_button, BitmapId::cell_button}},
        {.path = "dayCell/text", .x = 0, .y = 16, .w = 60, .color = "#ffffff", .text_id = TextId::datetime_day_value},
        {.path = "dateGroup/dateSeparator1", .x = 190, .y = 49, .color = "#ffffff", .text_id = TextId::datetime_date_separator_1},
        {.path = "dateGroup/dateSeparator2", .x = 269, .y = 49, .color = "#ffffff", .text_id = TextId::datetime_date_separator_2},
        {.path = "dateGroup/yearLabel", .x = 62, .y = 104, .color = "#ffffff", .text_id = TextId::datetime_year_label},
        {.path = "dateGroup/monthLabel", .x = 187, .y = 104, .color = "#ffffff", .text_id = TextId::datetime_month_label},
        {.path = "dateGroup/dayLabel", .x = 290, .y = 104, .color = "#ffffff", .text_id = TextId::datetime_day_label},
        {.path = "dateTimeSetter/timeGroup", .x = 529, .y = 254, .w = 180, .h = 93},
        {.path = "timeGroup/timeTitle", .x = 64, .y = 0, .color = "#ffffff", .text_id = TextId::datetime_time_title},
        {.path = "timeGroup/hourCell", .x = 0, .y = 33, .w = 60, .h = 60},
        {.path = "hourCell/button", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::cell_button, BitmapId::cell_button}},
        {.path = "hourCell/text", .x = 0, .y = 16, .w = 60, .color = "#ffffff", .text_id = TextId::datetime_hour_value},
        {.path = "timeGroup/minuteCell", .x = 60, .y = 33, .w = 60, .h = 60},
        {.path = "minuteCell/button", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::cell_button, BitmapId::cell_button}},
        {.path = "minuteCell/text", .x = 0, .y = 16, .w = 60, .color = "#ffffff", .text_id = TextId::datetime_minute_value},
        {.path = "timeGroup/secondCell", .x = 120, .y = 33, .w = 60, .h = 60},
        {.path = "secondCell/button", .x = 0, .y = 0, .w = 60, .h = 60, .bitmaps = {BitmapId::cell_button, BitmapId::cell_button}},
        {.path = "secondCell/text", .x = 0, .y = 16, .w = 60, .color = "#ffffff", .text_id = TextId::datetime_second_value},
        {.path = "timeGroup/timeSeparator1", .x = 58, .y = 49, .color = "#ffffff", .text_id = TextId::datetime_time_separator_1},
        {.path = "timeGroup/timeSeparator2", .x = 118, .y = 49, .color = "#ffffff", .text_id = TextId::datetime_time_separator_2},
        {.path = "dateTimeSetter/closeButton", .x = 743, .y = 434, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::confirm, BitmapId::confirm}},
    };
    // Comparing with an empty string rather than testing for emptiness makes the failure message
    // list every row that differs.
    EXPECT_EQ(differences(rows), "");

    // A cell opens the screen's keyboard over the setter with the cell's prompt.
    tap("yearCell");
    // Only visibility and the prompt are compared here, as these rows leave the other fields out.
    EXPECT_EQ(differences({{.path = "/keyboard", .visible = 1},
                           {.path = "keyboard/title", .visible = 1, .text_id = TextId::year_entry_title}}),
              "");
}

// Checks the panel as it stands before the chooser is opened. The five information lines are 29
// pixels high and start 29 pixels apart, from 18 to 134, so they stack without gaps. The network
// button and the information block end at the same right edge: 102 + 640 = 162 + 580 = 742.
TEST_F(DatetimeWifiLayout, WifiPanelOpensFromTheWifiButton)
{
    tap("wifiButton");
    // The chooser already has its place in the tree while it is closed, so its row expects it to
    // be there and hidden, not absent.
    const std::vector<LayoutRow> rows = {
        {.path = "/wifiPanel", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "/wifiPanel/shade", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "/wifiPanel/panel", .x = 97, .y = 39, .w = 831, .h = 523},
        {.path = "wifiPanel/panel/panelFrame", .x = 0, .y = 0, .w = 831, .h = 523, .color = "#ffffff"},
        {.path = "wifiPanel/panel/panelInner", .x = 1, .y = 1, .w = 829, .h = 521, .color = "#000000"},
        {.path = "wifiPanel/panel/title", .x = 345, .y = 23, .color = "#ffffff", .text_id = TextId::wifi_title},
        {.path = "wifiPanel/panel/linkIndicator", .x = 270, .y = 11},
        {.path = "wifiPanel/networkButton", .x = 102, .y = 128, .w = 640, .h = 60, .color = "#363636", .text_id = TextId::wifi_network, .bitmaps = {BitmapId::network, BitmapId::network}},
        {.path = "wifiPanel/infoLines", .x = 162, .y = 188, .w = 580, .h = 229},
        {.path = "infoLines/ipAddress", .x = 0, .y = 18, .w = 580, .h = 29, .color = "#ffffff", .text_id = TextId::wifi_ip_address},
        {.path = "infoLines/connectionStatus", .x = 0, .y = 47, .w = 580, .h = 29, .color = "#ffffff", .text_id = TextId::wifi_connection_status},
        {.path = "infoLines/firmware", .x = 0, .y = 76, .w = 580, .h = 29, .color = "#ffffff", .text_id = TextId::wifi_firmware},
        {.path = "infoLines/deviceId", .x = 0, .y = 105, .w = 580, .h = 29, .color = "#ffffff", .text_id = TextId::wifi_device_id},
        {.path = "infoLines/macAddress", .x = 0, .y = 134, .w = 580, .h = 29, .color = "#ffffff", .text_id = TextId::wifi_mac_address},
        {.path = "wifiPanel/panel/closeButton", .x = 743, .y = 434, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::confirm, BitmapId::confirm}},
        {.path = "wifiPanel/networkChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 0},
    };
    EXPECT_EQ(differences(rows), "");
}

// Follows one scan from start to finish. The state during the scan has to be checked before
// deliver_replies() runs, because the replies bring the list back and take the notice away.
TEST_F(DatetimeWifiLayout, NetworkChooserShowsScanningThenTheScannedRows)
{
    tap("wifiButton");
    tap("networkButton");
    // These rows fix positions, colours and texts of the chooser's parts. Apart from the chooser
    // itself they say nothing of visibility, which changes during the scan and is checked on its
    // own below.
    const std::vector<LayoutRow> chooser = {
        {.path = "wifiPanel/networkChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "networkChooser/chooserShade", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "networkChooser/chooserPanel", .x = 181, .y = 43, .w = 664, .h = 514},
        {.path = "chooserPanel/chooserFrame", .x = 0, .y = 0, .w = 664, .h = 513, .color = "#000000"},
        {.path = "chooserPanel/selectButton", .x = 587, .y = 8, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::confirm, BitmapId::confirm}},
        {.path = "chooserPanel/rescanButton", .x = 14, .y = 8, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::rescan, BitmapId::rescan}},
        {.path = "chooserPanel/networkList", .x = 14, .y = 94, .w = 636, .h = 382},
        {.path = "chooserPanel/chooserTitle", .x = 200, .y = 21, .color = "#ffffff", .text_id = TextId::wifi_chooser_title},
        {.path = "chooserPanel/scanningNotice", .x = 200, .y = 240, .color = "#ffffff", .text_id = TextId::wifi_scanning},
    };
    EXPECT_EQ(differences(chooser), "");
    // While the scan runs: the list hidden, the rescan button dimmed, the notice shown.
    EXPECT_EQ(differences({{.path = "networkList", .visible = 0},
                           {.path = "rescanButton", .alpha = 64},
                           {.path = "scanningNotice", .visible = 1}}),
              "");

    // From here on the expectations are the reverse of those above: list shown, button at full
    // alpha, notice gone.
    deliver_replies();
    EXPECT_EQ(differences({{.path = "networkList", .visible = 1},
                           {.path = "rescanButton", .alpha = 255},
                           {.path = "scanningNotice", .visible = 0}}),
              "");
    // The list's 382 pixels show parts of seven of its eight 60-pixel rows.
    const std::vector<DumpedWidget> dump = dump_screen();
    // The rows start at 0, 60 and so on up to 360, so the seventh shows its top 382 - 360 = 22
    // pixels. An eighth would start at 420, below the list's edge. All seven are cut from one
    // dump, so they belong to the same moment.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const std::vector<DumpedWidget> row = nth_child_tree(dump, "networkList", i);
        // Guards the row[0] accesses below, as nth_child_tree returns an empty vector when the
        // list has fewer children.
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row[0].name, "networkRow");
        EXPECT_EQ(row[0].x, 0);
        // Still measured from the list, because cutting out the subtree leaves x and y alone.
        EXPECT_EQ(row[0].y, 60 * i);
        EXPECT_EQ(row[0].w, 636);
        EXPECT_EQ(row[0].h, 60);
        // With the list row as root, "/band" and "/name" mean this row's own parts and not those
        // of its equals. An alpha of 128 belongs to a row that is not chosen; the next test sees
        // 255 after a tap.
        const std::vector<LayoutRow> rows = {
            {.path = "/band", .x = 0, .y = 8, .w = 636, .h = 45, .color = "#ffffff", .alpha = 64},
            {.path = "/name", .x = 9, .y = 13, .color = "#ffffff", .alpha = 128, .text_id = TextId::network_name},
            // Right-aligned, ending 4 pixels inside the row as the table's
            // position does, but wide enough for "-106dBm".
            {.path = "/signal", .x = 496, .y = 13, .color = "#ffffff", .alpha = 128, .text_id = TextId::network_signal},
        };
        EXPECT_EQ(joined(layout_check::compare_layout(row, rows)), "");
    }
    const std::vector<DumpedWidget> first = nth_child_tree(dump, "networkList", 0);
    // The loop above has already looked for "/name" and "/signal" in this same row, so a missing
    // widget is reported there even though it would pass unnoticed here.
    for (const DumpedWidget& w : first) {
        if (w.name == "name") {
            EXPECT_EQ(w.text, "GL-B1300-bde");
        } else if (w.name == "signal") {
            EXPECT_EQ(w.text, "-34dBm");
        }
    }
}

// Goes the whole way from the settings screen to the password prompt. The replies must be in
// before a row is tapped, since the list is hidden until then.
TEST_F(DatetimeWifiLayout, AChosenNetworkAsksForItsPasswordOnTheKeyboard)
{
    tap("wifiButton");
    tap("networkButton");
    deliver_replies();
    // The third row of the list, then the select button.
    hal_.tap(181 + 14 + 300, 43 + 94 + 2 * 60 + 30);
    // The tap is at (495, 287): the chooser panel's corner plus the list's offset, then 300 across
    // and half a row into row 2, which covers y 257 to 317. It uses coordinates because the list
    // rows all share one name, which tap() would refuse.
    frames(2);
    // Full alpha on both texts marks the row as chosen, against 128 for the rows in the scan test.
    const std::vector<DumpedWidget> row = nth_child_tree(dump_screen(), "networkList", 2);
    EXPECT_EQ(joined(layout_check::compare_layout(
                  row, {{.path = "/name", .alpha = 255}, {.path = "/signal", .alpha = 255}})),
              "");
    tap("selectButton");
    // Confirming closes the chooser but leaves the Wi-Fi panel open, with the keyboard shown as
    // well.
    EXPECT_EQ(differences({{.path = "networkChooser", .visible = 0},
                           {.path = "/wifiPanel", .visible = 1},
                           {.path = "/keyboard", .x = 0, .y = 0, .w = 945, .h = 600, .visible = 1},
                           {.path = "/keyboard/title", .visible = 1, .text_id = TextId::wifi_password_title}}),
              "");
}

// The chooser is not opened here, so no scan has been asked for. The rows are in the tree all the
// same, inside the hidden chooser, and nth_child_tree finds them because it does not look at
// visibility.
TEST_F(DatetimeWifiLayout, RowsBeforeTheFirstScanShowTheSampleNetwork)
{
    tap("wifiButton");
    const std::vector<DumpedWidget> row = nth_child_tree(dump_screen(), "networkList", 0);
    const std::vector<LayoutRow> rows = {
        {.path = "/name", .x = 9, .y = 13, .color = "#ffffff", .text_id = TextId::network_sample_name},
        {.path = "/signal", .color = "#ffffff", .text_id = TextId::network_sample_signal},
    };
    EXPECT_EQ(joined(layout_check::compare_layout(row, rows)), "");
}

}  // namespace
