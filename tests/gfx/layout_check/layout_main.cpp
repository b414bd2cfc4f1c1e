// The main screen's widget tree against its layout table: the fresh screen
// with the graph, the count table, the history rows, the history panel open,
// and each overlay the screen opens.
#include <cmath>
#include <deque>
#include <iterator>
#include <string>

#include "LayoutFixture.h"
#include "screens/main/MainPresenter.h"
#include "screens/main/MainView.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::ANY;
using layout_check::DumpedWidget;
using layout_check::LayoutRow;

namespace {

// Widgets that share a name (or have none) get a number in drawing order,
// so that a row can name each one: the k-th widget of `kind` (any kind when
// empty) named `name` becomes `prefix` k; with `parent` given, only the
// children of the widget of that name count.
void number_widgets(std::vector<DumpedWidget>& dump, const std::string& name, const std::string& kind,
                    const std::string& prefix, const std::string& parent = "")
{
    int k = 0;
    for (DumpedWidget& w : dump) {
        if (w.name != name || (!kind.empty() && w.kind != kind)) continue;
        if (!parent.empty() && (w.parent < 0 || dump[size_t(w.parent)].name != parent)) continue;
        w.name = prefix + std::to_string(k++);
    }
}

std::string differences_in(const std::vector<DumpedWidget>& dump, const std::vector<LayoutRow>& rows)
{
    std::string out;
    for (const std::string& m : layout_check::compare_layout(dump, rows)) out += m + "\n";
    return out;
}

// Rows whose paths are built at run time: the set keeps the path strings.
class RowSet {
public:
    LayoutRow& add(const std::string& path, LayoutRow row)
    {
        paths_.push_back(path);
        row.path = paths_.back().c_str();
        rows_.push_back(row);
        return rows_.back();
    }
    const std::vector<LayoutRow>& rows() const { return rows_; }

private:
    std::deque<std::string> paths_;
    std::vector<LayoutRow> rows_;
};

// Names of the children of the widget at `parent`, in drawing order.
std::vector<std::string> children_of(const std::vector<DumpedWidget>& dump, int parent)
{
    std::vector<std::string> out;
    for (const DumpedWidget& w : dump) {
        if (w.parent == parent) out.push_back(w.name);
    }
    return out;
}

int index_of(const std::vector<DumpedWidget>& dump, const std::string& name)
{
    for (size_t i = 0; i < dump.size(); ++i) {
        if (dump[i].name == name) return int(i);
    }
    return -1;
}

int count_named(const std::vector<DumpedWidget>& dump, const std::string& name)
{
    int n = 0;
    for (const DumpedWidget& w : dump) n += w.name == name ? 1 : 0;
    return n;
}

// The six gold lines around the history list and the date.
const std::vector<LayoutRow> history_panel_rows = {
    {.path = "/historyPanel", .x = 0, .y = 0, .w = 931, .h = 600},
    // Its left edge gives way to the history title so that a long translated
    // title keeps clear of it; the right edge stays at 916.
    {.path = "historyPanel/historyCloseButton", .x = 770, .y = 24, .w = 146, .h = 49, .color = "#006699"},
    // Grows to hold date and time on one line in the large font.
    {.path = "historyPanel/historyDateText", .x = 598, .y = 1, .color = "#ffd279", .text_id = TextId::history_header_date},
    {.path = "historyPanel/historyTitle", .x = 598, .y = 26, .color = "#ffd279", .text_id = TextId::history_title},
    {.path = "historyFrame0", .x = 0, .y = 0, .w = 930, .h = 1, .color = "#ffd279", .alpha = 128},
    {.path = "historyFrame1", .x = 0, .y = 0, .w = 1, .h = 600, .color = "#ffd279", .alpha = 128},
    {.path = "historyFrame2", .x = 930, .y = 0, .w = 1, .h = 480, .color = "#ffd279", .alpha = 128},
    {.path = "historyFrame3", .x = 0, .y = 599, .w = 400, .h = 1, .color = "#ffd279", .alpha = 128},
    {.path = "historyFrame4", .x = 400, .y = 480, .w = 530, .h = 1, .color = "#ffd279", .alpha = 128},
    {.path = "historyFrame5", .x = 400, .y = 481, .w = 1, .h = 119, .color = "#ffd279", .alpha = 128},
};

// One history row's children, relative to the row.
struct HistoryChild {
    const char* name;
    int x, y, w, h;
    int text_id;
    const char* color;
};
constexpr HistoryChild history_row_children[] = {
    {"dateText", 2, 1, 110, 14, TextId::small_value, "#ffffff"},
    // Size from its text; its colour follows the result's humidity limits.
    {"humidityText", 233, 28, ANY, ANY, TextId::history_humidity, nullptr},
    {"temperatureText", 281, 28, 39, 14, TextId::history_celsius, nullptr},
    {"labelText", 112, 1, 206, 14, TextId::history_label, "#ffffff"},
    {"codeText", 3, 15, 230, 27, ANY, nullptr},
};
constexpr int history_rows = 11;

class MainLayout : public LayoutFixture {
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        app().goto_main_screen();
        frames(2);
    }
    MainView& view() { return *static_cast<MainView*>(app().getCurrentScreen()); }
    MainPresenter& presenter() { return *static_cast<MainPresenter*>(app().getCurrentPresenter()); }

    // The dump with the history rows named historyRow0…10 and the frame
    // lines historyFrame0…5, in drawing order.
    std::vector<DumpedWidget> dump()
    {
        std::vector<DumpedWidget> d = dump_screen();
        number_widgets(d, "", "history_element", "historyRow");
        number_widgets(d, "historyFrame", "Box", "historyFrame");
        return d;
    }
    void rebuild()
    {
        app().goto_main_screen();
        frames(2);
    }
};

TEST_F(MainLayout, FreshScreenHasTheTableLayout)
{
    const std::vector<LayoutRow> rows = {
        {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/backgroundTile", .x = 0, .y = 0, .w = 1024, .h = 600, .bitmaps = {BitmapId::background_tile}},
        // Shown: the printer option (bit 10) is set at start-up.
        {.path = "/printButton", .x = 272, .y = 540, .w = 60, .h = 60, .visible = 1, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::print, BitmapId::print}},
        // The device is idle at start: the flush rule shows text manual_flush in yellow
        // in place of the layout's text main_manual_flush.
        {.path = "/flushButton", .x = 422, .y = 540, .w = 230, .h = 60, .color = "#ffff00", .text_id = TextId::manual_flush, .bitmaps = {BitmapId::button_wide, BitmapId::button_wide_pressed}},
        {.path = "/testContainer", .x = 678, .y = 488, .w = 250, .h = 112},
        // The start label follows the activity: "Start" in green, idle.
        {.path = "testContainer/startButton", .x = 10, .y = 52, .w = 230, .h = 60, .color = "#00ff00", .text_id = TextId::activity_start, .bitmaps = {BitmapId::button_wide, BitmapId::button_wide_pressed}},
        // No progress yet: width 0.
        {.path = "testContainer/progressBar", .x = 13, .y = 56, .w = 0, .h = 50, .color = "#00ff63", .alpha = 56},
        // Both marks are hidden by the presenter as the screen starts.
        {.path = "testContainer/simulationMark", .x = 23, .y = 53, .visible = 0, .color = "#ff0000", .text_id = TextId::simulation_badge},
        {.path = "testContainer/volumesText", .x = 0, .y = 2, .w = 250, .h = 20, .color = "#ffffff", .text_id = TextId::flush_sample_volumes},
        // Test type 1 at start: "ONLINE - CONTINUOUS".
        {.path = "testContainer/testTypeText", .x = 0, .y = 22, .w = 250, .h = 32, .color = "#ffffff", .text_id = TextId::start_online_continuous},
        {.path = "/sideMenu", .x = 944, .y = 0},
        {.path = "/detailContainer", .x = 0, .y = 159, .w = 572, .h = 376},
        // Detail mode 2 at start: the graph with its curve, the table hidden.
        {.path = "detailContainer/detailedCounts", .x = 0, .y = 41, .w = 240, .h = 300, .visible = 0},
        {.path = "detailContainer/graph", .x = 0, .y = 0, .w = 640, .h = 376, .visible = 1},
        {.path = "/labelText", .x = 4, .y = 3, .w = 637, .h = 32, .color = "#fcfcfc", .text_id = TextId::result_label},
        {.path = "/pressureContainer", .x = 0, .y = 552, .w = 272, .h = 48},
        {.path = "pressureContainer/pressureIcon", .x = 2, .y = 0, .w = 32, .h = 42, .visible = 1, .bitmaps = {BitmapId::pressure}},
        // The pressure switch is in use and closed at start.
        {.path = "pressureContainer/switchOpenIcon", .x = 37, .y = 15, .w = 30, .h = 30, .visible = 0, .bitmaps = {BitmapId::refuse}},
        {.path = "pressureContainer/switchClosedIcon", .x = 32, .y = 15, .w = 31, .h = 31, .visible = 1, .bitmaps = {BitmapId::confirm}},
        {.path = "pressureContainer/pressureText", .x = 72, .y = 17, .w = 200, .h = 30, .color = "#ffffff", .text_id = TextId::main_pressure},
        {.path = "/temperatureContainer", .x = 392, .y = 95, .w = 180, .h = 60},
        {.path = "temperatureContainer/temperatureText", .x = 70, .y = 14, .w = 110, .h = 32, .visible = 1, .color = "#ffffff", .text_id = TextId::celsius_value},
        {.path = "temperatureContainer/temperatureIcon", .x = 16, .y = 2, .w = 28, .h = 57, .visible = 1, .bitmaps = {BitmapId::thermometer}},
        {.path = "/humidityContainer", .x = 392, .y = 35, .w = 180, .h = 60},
        {.path = "humidityContainer/humidityText", .x = 70, .y = 14, .w = 110, .h = 32, .visible = 1, .color = "#ffffff", .text_id = TextId::humidity_value},
        {.path = "humidityContainer/humidityIcon", .x = 10, .y = 16, .w = 40, .h = 28, .visible = 1, .bitmaps = {BitmapId::humidity}},
        {.path = "/simulationMarkTop", .x = 796, .y = 0, .visible = 0, .color = "#ff0000", .text_id = TextId::simulation_badge},
        {.path = "/historyList", .x = 598, .y = 79, .w = 320, .h = 400},
        {.path = "/formatChooser", .x = 0, .y = 0, .visible = 0},
        {.path = "/codePanel", .x = 0, .y = 35, .w = 392, .h = 153},
        {.path = "codePanel/classText", .x = 4, .y = 92, .w = 388, .h = 50},
        {.path = "codePanel/codeText", .x = 4, .y = 39, .w = 388, .h = 50},
        {.path = "codePanel/formatTitle", .x = 4, .y = 7, .w = 288, .h = 32, .color = "#ffffff", .text_id = TextId::format_iso_4406},
        {.path = "/testTypeChooser", .x = 0, .y = 0, .visible = 0},
        {.path = "/assertDialog", .x = 0, .y = 0, .visible = 0},
        {.path = "/yesNoDialog", .x = 0, .y = 0, .visible = 0},
        {.path = "/infoDialog", .x = 0, .y = 0, .visible = 0},
        {.path = "/keyboard", .x = 0, .y = 0, .w = 945, .h = 600, .visible = 0},
    };
    std::vector<DumpedWidget> d = dump();
    EXPECT_EQ(differences_in(d, rows), "");

    // The history panel starts hidden, laid out as its table says.
    std::vector<LayoutRow> panel = history_panel_rows;
    panel.front().visible = 0;
    EXPECT_EQ(differences_in(d, panel), "");

    // Drawing order: later widgets on top.
    const std::vector<std::string> order = {
        "background",
        "backgroundTile",
        "printButton",
        "flushButton",
        "testContainer",
        "sideMenu",
        "detailContainer",
        "labelText",
        "pressureContainer",
        "temperatureContainer",
        "humidityContainer",
        "simulationMarkTop",
        "historyList",
        "historyPanel",
        "formatChooser",
        "codePanel",
        "testTypeChooser",
        "assertDialog",
        "yesNoDialog",
        "infoDialog",
        "keyboard",
    };
    EXPECT_EQ(children_of(d, 0), order);
    EXPECT_EQ(children_of(d, index_of(d, "testContainer")),
              (std::vector<std::string>{"startButton", "progressBar", "simulationMark", "volumesText",
                                        "testTypeText"}));
    EXPECT_EQ(children_of(d, index_of(d, "detailContainer")), (std::vector<std::string>{"detailedCounts", "graph"}));
    EXPECT_EQ(children_of(d, index_of(d, "codePanel")),
              (std::vector<std::string>{"classText", "codeText", "formatTitle"}));
}

// Without the printer option (hw_options bit 10) the print button is hidden.
TEST_F(MainLayout, PrintButtonOnlyWithThePrinterOption)
{
    settings.hw_options &= ~(1u << 10);
    rebuild();
    EXPECT_EQ(differences_in(dump(), {{.path = "/printButton", .visible = 0}}), "");
}

// The row table of every history row; `picked` is the row drawn opaque (-1:
// none).
RowSet history_rows_table(int picked)
{
    RowSet set;
    for (int k = 0; k < history_rows; ++k) {
        const std::string row = "historyRow" + std::to_string(k);
        // The ten rows that fill the list are stacked 44 apart; the spare row
        // waits hidden.
        const bool shown = k < 10;
        set.add("historyList/" + row, {.x = shown ? 0 : ANY, .y = shown ? 44 * k : ANY, .w = 320, .h = 44, .visible = shown ? 1 : 0});
        for (const HistoryChild& c : history_row_children) {
            const bool text = c.text_id != ANY;
            set.add(row + "/" + c.name, {.x = c.x, .y = c.y, .w = c.w, .h = c.h, .color = c.color, .alpha = shown && text ? (k == picked ? 255 : 128) : ANY, .text_id = c.text_id});
        }
    }
    return set;
}

TEST_F(MainLayout, HistoryListHoldsElevenRowsOfTheRowLayout)
{
    // No stored result picked yet: every row's texts are dimmed.
    EXPECT_EQ(differences_in(dump(), history_rows_table(-1).rows()), "");
}

TEST_F(MainLayout, PickingAStoredResultOpensTheHistoryPanel)
{
    const kit::Rect list = view().historyList.getAbsoluteRect();
    hal_.tap(int16_t(list.x + 100), int16_t(list.y + 44 * 2 + 22));
    frames(1);
    ASSERT_TRUE(presenter().historyMode());

    const std::vector<DumpedWidget> d = dump();
    std::vector<LayoutRow> panel = history_panel_rows;
    panel.front().visible = 1;
    EXPECT_EQ(differences_in(d, panel), "");
    EXPECT_EQ(differences_in(d, history_rows_table(2).rows()), "");
    // The frame lines keep their order in the panel, after the date and title.
    EXPECT_EQ(children_of(d, index_of(d, "historyPanel")),
              (std::vector<std::string>{"historyCloseButton", "historyDateText", "historyTitle", "historyFrame0",
                                        "historyFrame1", "historyFrame2", "historyFrame3", "historyFrame4",
                                        "historyFrame5"}));
}

// The count table (detail mode 0) in ISO 4406: eight rows under the header.
TEST_F(MainLayout, CountTableHasItsRowsHeaderAndLines)
{
    settings.detail_mode = 0;
    rebuild();
    // Channel labels >4 … >70, row 0 at the top.
    constexpr int labels[8] = {59, 58, 57, 56, 55, 54, 53, 52};
    RowSet set;
    set.add("detailContainer/detailedCounts", {.x = 0, .y = 41, .w = 240, .h = 300, .visible = 1});
    set.add("detailContainer/graph", {.visible = 0});
    set.add("detailedCounts/bottomLine", {.x = 6, .y = 299, .w = 234, .h = 1, .color = "#ffffff"});
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        // The first row added (channel >70) is twice as wide.
        set.add("detailedCounts/countRow" + n, {.x = 0, .y = 265 - 33 * (7 - i), .w = i == 7 ? 480 : 240, .h = 33});
        set.add("countRow" + n + "/sizeLabel" + n, {.x = 0, .y = 0, .w = 90, .h = 33, .visible = 1, .text_id = labels[i]});
        set.add("countRow" + n + "/countText" + n, {.x = 90, .y = 0, .w = 140, .h = 33, .visible = 1, .text_id = TextId::counts_value});
    }
    set.add("detailedCounts/headerRow", {.x = 0, .y = 1, .w = 240, .h = 33});
    set.add("headerRow/unitHeader", {.x = 90, .y = 0, .w = 140, .h = 33, .text_id = TextId::counts_unit});
    // "µm(c)" for ISO 4406.
    set.add("headerRow/sizeHeader", {.x = 0, .y = 0, .w = 90, .h = 33, .text_id = TextId::counts_header_umc});
    set.add("detailedCounts/topLine", {.x = 6, .y = 0, .w = 234, .h = 1, .color = "#ffffff"});
    set.add("detailedCounts/headerLine", {.x = 6, .y = 33, .w = 234, .h = 1, .color = "#ffffff"});
    const std::vector<DumpedWidget> d = dump();
    EXPECT_EQ(differences_in(d, set.rows()), "");
    EXPECT_EQ(children_of(d, index_of(d, "detailedCounts")),
              (std::vector<std::string>{"bottomLine", "countRow7", "countRow6", "countRow5", "countRow4", "countRow3",
                                        "countRow2", "countRow1", "countRow0", "headerRow", "topLine",
                                        "headerLine"}));
}

// The graph's plot area inside its 640 x 376 rectangle.
constexpr double plot_left = 58, plot_right = 558, plot_top = 50, plot_bottom = 300;

// What the format and the mode make of the graph: the number of plotted
// values, the grid, the titles.
struct GraphShape {
    const char* what;
    int format;
    bool curve;
    int points, divisions, major_step;
    int title, y_title, x_title;
};

constexpr GraphShape iso_curve = {"ISO 4406 curve", 0, true, 8, 25, 5, 203, 201, 202};
constexpr GraphShape iso_bars = {"ISO 4406 bars", 0, false, 3, 25, 5, 214, 201, 202};

class GraphLayout : public MainLayout {
protected:
    void show(const GraphShape& g)
    {
        settings.reporting_format = g.format;
        settings.detail_mode = g.curve ? 2 : 1;
        rebuild();
    }
    // Lines and circles all span the widget; every major_step-th grid line
    // is major.
    static RowSet graph_rows(const GraphShape& g)
    {
        RowSet set;
        set.add("detailContainer/graph", {.x = 0, .y = 0, .w = 640, .h = 376, .visible = 1});
        if (g.curve) {
            for (int i = 0; i < g.points; ++i) set.add("graph/tick" + std::to_string(i), whole("#ffffff"));
        }
        for (int i = 0; i <= g.divisions; ++i) {
            set.add("graph/gridLine" + std::to_string(i), whole(i % g.major_step == 0 ? "#898aad" : "#535469"));
        }
        set.add("graph/xAxis", whole("#ffffff"));
        set.add("graph/yAxis", whole("#ffffff"));
        for (int i = 0; i < 6; ++i) set.add("graph/yLabel" + std::to_string(i), {.color = "#ffffff", .text_id = TextId::graph_label});
        for (int i = 0; i < g.points; ++i) {
            set.add("graph/xLabel" + std::to_string(i), {.color = "#ffffff", .text_id = TextId::graph_label});
        }
        set.add("graph/title", {.color = "#ffffff", .text_id = g.title});
        set.add("graph/xAxisTitle", {.color = "#ffffff", .text_id = g.x_title});
        set.add("graph/yAxisTitle", {.color = "#ffffff", .text_id = g.y_title});
        for (int i = 0; i < (g.curve ? g.points - 1 : g.points); ++i) {
            // Bars take their channel's colour (and their painter alpha 192,
            // which the tree does not show).
            set.add("graph/segment" + std::to_string(i), whole(g.curve ? "#ffffff" : nullptr));
        }
        if (g.curve) {
            for (int i = 0; i < g.points; ++i) set.add("graph/marker" + std::to_string(i), whole(nullptr));
        }
        return set;
    }
    static LayoutRow whole(const char* colour) { return {.x = 0, .y = 0, .w = 640, .h = 376, .color = colour}; }

    std::vector<DumpedWidget> graph_dump()
    {
        std::vector<DumpedWidget> d = dump();
        for (const char* n : {"tick", "gridLine", "yLabel", "xLabel", "segment", "marker"}) {
            number_widgets(d, n, "", n, "graph");
        }
        return d;
    }
    // Centre of a widget relative to the graph.
    static double centre_x(const DumpedWidget& w) { return w.x + w.w / 2.0; }
    static double centre_y(const DumpedWidget& w) { return w.y + w.h / 2.0; }
    static const DumpedWidget& named(const std::vector<DumpedWidget>& d, const std::string& n)
    {
        return d[size_t(index_of(d, n))];
    }
    // The rows, nothing beyond them, titles centred over the plot and beside
    // the y axis, y labels right-aligned 5 px left of the axis on their grid
    // lines, x labels 5 px under the axis.
    void expect_graph(const GraphShape& g)
    {
        const std::vector<DumpedWidget> d = graph_dump();
        EXPECT_EQ(differences_in(d, graph_rows(g).rows()), "") << g.what;
        const std::string n = std::to_string(g.points);
        EXPECT_EQ(count_named(d, "tick" + n) + count_named(d, "xLabel" + n) + count_named(d, "marker" + n) +
                      count_named(d, "segment" + n) + count_named(d, "gridLine" + std::to_string(g.divisions + 1)),
                  0)
            << g.what;
        if (!g.curve) {
            EXPECT_EQ(count_named(d, "tick0") + count_named(d, "marker0"), 0) << g.what;
        }

        EXPECT_NEAR(centre_x(named(d, "title")), (plot_left + plot_right) / 2, 1) << g.what;
        EXPECT_EQ(named(d, "title").y, int(plot_top) - 30) << g.what;
        EXPECT_NEAR(centre_x(named(d, "xAxisTitle")), (plot_left + plot_right) / 2, 1) << g.what;
        EXPECT_EQ(named(d, "xAxisTitle").y, int(plot_bottom) + 30) << g.what;
        EXPECT_EQ(named(d, "yAxisTitle").x, int(plot_left) - 55) << g.what;
        EXPECT_NEAR(centre_y(named(d, "yAxisTitle")), (plot_top + plot_bottom) / 2, 1) << g.what;
        for (int i = 0; i < 6; ++i) {
            const DumpedWidget& label = named(d, "yLabel" + std::to_string(i));
            EXPECT_EQ(label.x + label.w, int(plot_left) - 5) << g.what << " " << label.name;
            EXPECT_NEAR(centre_y(label), plot_bottom - i * g.major_step * (plot_bottom - plot_top) / g.divisions, 1)
                << g.what << " " << label.name;
        }
        for (int i = 0; i < g.points; ++i) {
            EXPECT_EQ(named(d, "xLabel" + std::to_string(i)).y, int(plot_bottom) + 5) << g.what;
        }
    }
};

TEST_F(GraphLayout, CurveOfIso4406HasEightPointsOnALogarithmicAxis)
{
    show(iso_curve);
    expect_graph(iso_curve);
    const std::vector<DumpedWidget> d = graph_dump();
    constexpr double sizes[8] = {4, 6, 14, 21, 25, 38, 50, 70};
    for (int i = 0; i < 8; ++i) {
        const DumpedWidget& label = named(d, "xLabel" + std::to_string(i));
        const double x = plot_left + (std::log(sizes[i]) - std::log(4.0)) * (plot_right - plot_left) /
                                         (std::log(70.0) - std::log(4.0));
        EXPECT_NEAR(centre_x(label), x, 1) << label.name;
    }
}

TEST_F(GraphLayout, BarsOfIso4406AreThreeCategories)
{
    show(iso_bars);
    expect_graph(iso_bars);
}

// The other formats draw bars only, one per range, with their labels
// centred under each category.
constexpr GraphShape bar_formats[] = {
    {"NAS 1638", 1, false, 5, 15, 12, 214, 216, 215},
    {"AS 4059E Table 2", 2, false, 6, 15, 12, 214, 216, 202},
    {"AS 4059E Table 1", 3, false, 5, 15, 12, 214, 216, 202},
    {"GOST 17216", 9, false, 7, 17, 17, 214, 359, 215},
};

TEST_F(GraphLayout, BarsOfTheOtherFormatsHaveTheirGridAndCategories)
{
    for (const GraphShape& g : bar_formats) {
        show(g);
        expect_graph(g);
        const std::vector<DumpedWidget> d = graph_dump();
        for (int i = 0; i < g.points; ++i) {
            const double x = plot_left + (plot_right - plot_left) / g.points * (i + 0.5);
            EXPECT_NEAR(centre_x(named(d, "xLabel" + std::to_string(i))), x, 1) << g.what << " label " << i;
        }
    }
}

// Each overlay the main screen opens comes up over the whole screen; the
// others stay hidden.
struct OverlayCase {
    const char* overlay;
    std::function<void(MainLayout&)> open;
};

class MainOverlays : public MainLayout, public ::testing::WithParamInterface<int> {
public:
    static const OverlayCase cases[];
    void open_by_tap(const kit::Drawable& d)
    {
        const kit::Rect r = d.getAbsoluteRect();
        hal_.tap(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
        frames(1);
    }
    MainView& main_view() { return view(); }
    MainPresenter& main_presenter() { return presenter(); }
};

const OverlayCase MainOverlays::cases[] = {
    {"formatChooser", [](MainLayout& f) {
         auto& m = static_cast<MainOverlays&>(f);
         m.open_by_tap(m.main_view().formatTitle);
     }},
    {"testTypeChooser", [](MainLayout& f) {
         auto& m = static_cast<MainOverlays&>(f);
         m.open_by_tap(m.main_view().testTypeText);
     }},
    {"keyboard", [](MainLayout& f) {
         auto& m = static_cast<MainOverlays&>(f);
         m.open_by_tap(m.main_view().labelText);
     }},
    {"yesNoDialog", [](MainLayout& f) {
         auto& m = static_cast<MainOverlays&>(f);
         m.main_view().start_bottle_confirmation(120.0f);
         m.frames(1);
     }},
    // The flush button in bottle mode explains itself.
    {"infoDialog", [](MainLayout& f) {
         auto& m = static_cast<MainOverlays&>(f);
         settings.test_type = 2;
         m.frames(1);
         m.main_presenter().flushButtonPressed();
         m.frames(1);
     }},
    {"assertDialog", [](MainLayout& f) {
         auto& m = static_cast<MainOverlays&>(f);
         m.main_presenter().notify_assert_message("check");
         m.frames(1);
     }},
};

TEST_P(MainOverlays, OpenedOverlayCoversTheScreen)
{
    const OverlayCase& c = cases[GetParam()];
    c.open(*this);
    RowSet set;
    for (const OverlayCase& other : cases) {
        const bool shown = std::string(other.overlay) == c.overlay;
        // The keyboard leaves the side-menu strip free.
        const bool keyboard = std::string(other.overlay) == "keyboard";
        set.add(std::string("/") + other.overlay, {.x = 0, .y = 0, .w = keyboard ? 945 : 1024, .h = 600, .visible = shown ? 1 : 0});
    }
    EXPECT_EQ(differences_in(dump(), set.rows()), "") << c.overlay;
}

INSTANTIATE_TEST_SUITE_P(EachOverlay, MainOverlays, ::testing::Range(0, int(std::size(MainOverlays::cases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(MainOverlays::cases[info.param].overlay);
                         });

}  // namespace
