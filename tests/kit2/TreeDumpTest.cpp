// The tree dump shows each new widget with its kind, geometry and own state.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Scene.h"
#include "kit/TreeDump.h"
#include "kit/canvas/Circle.h"
#include "kit/canvas/Line.h"
#include "kit/widgets/RadioButtonGroup.h"
#include "kit/widgets/ScrollList.h"
#include "kit/widgets/ScrollableContainer.h"
#include "kit/widgets/Slider.h"

using namespace kit2test;

namespace {
// Adds no kind of its own: the dump names a row "Container", and the row count at the end of the
// test searches for exactly that.
struct Row : kit::Container {
    Row() { setPosition(0, 0, 40, 10); }
};
}  // namespace

TEST(TreeDump, NewWidgetsShowTheirState) {
    TestBitmaps bitmaps;
    Scene s(200, 100);
    kit::ScrollList list;
    kit::DrawableListItems<Row, 3> rows;
    struct Owner {
        // Leaves the rows blank, since the test looks only at their presence in the tree and not
        // at their content.
        void update(kit::DrawableListItemsInterface*, int16_t, int16_t) {}
    } owner;
    kit::Callback<Owner, kit::DrawableListItemsInterface*, int16_t, int16_t> update(&owner, &Owner::update);
    list.setName("historyList");
    list.setPosition(5, 6, 40, 20);
    list.setItemSize(10);
    list.setDrawables(rows, update);
    list.setNumberOfItems(200);
    // With items 10 pixels high, -35 scrolls three whole items and half of the next out of view,
    // so the first visible item is 3 (35 / 10, rounded down).
    list.setOffset(-35);
    kit::Slider slider;
    slider.setName("flushSlider");
    slider.setXY(0, 40);
    slider.setBitmaps(TRACK, TRACK_FILLED, KNOB);
    slider.setupHorizontalSlider(0, 0, 1, 0, 160);
    slider.setValueRange(30, 120, 100);
    kit::RadioButton radio;
    kit::RadioButtonGroup<1> group;
    radio.setBitmaps(RADIO_NORMAL, RADIO_PRESSED, RADIO_SELECTED, RADIO_SELECTED_PRESSED);
    group.add(radio);
    group.setSelected(radio);
    // Line and circle share this painter, so the colour fragment alone matches either one; the
    // alpha is tied to the line by the start_x that follows it.
    kit::PainterRGB565 painter(kit::Color{0x12, 0x34, 0x56}, 192);
    kit::Line line;
    line.setPosition(0, 0, 64, 32);
    line.setPainter(painter);
    // Coordinates are dumped as raw Q5 numbers, in 1/32 pixel: 1 gives 32, 30 gives 960, and the
    // 1.5 width below gives 48.
    line.setLine(kit::toQ5(1), kit::toQ5(2), kit::toQ5(30), kit::toQ5(2));
    line.setLineWidth(kit::toQ5(1.5f));
    line.setLineEndingStyle(kit::Line::ROUND_CAP_ENDING);
    kit::Circle circle;
    circle.setPosition(0, 0, 64, 32);
    circle.setPainter(painter);
    // No arc is set, so the dump has to report the full circle, 0 to 360.
    circle.setCircle(kit::toQ5(30), kit::toQ5(30), kit::toQ5(24));
    circle.setLineWidth(kit::toQ5(12));
    // Stays without children, hence the expected content height of 0.
    kit::ScrollableContainer help;
    help.setPosition(100, 0, 50, 50);
    help.setScrollbarsColor(kit::Color{0, 0, 0});
    for (kit::Drawable* d : std::vector<kit::Drawable*>{&list, &slider, &radio, &line, &circle, &help})
        s.screen.add(*d);

    std::ostringstream out;
    kit::dumpTree(s.screen, out);
    const std::string dump = out.str();
    // Each fragment is searched for anywhere in the dump, so the order of widgets is free, but the
    // fields inside a fragment must stay adjacent, in this order and without spaces.
    const char* expected[] = {
        R"("name":"historyList","kind":"ScrollList","depth":1,"x":5,"y":6,"w":40,"h":20)",
        R"("item_count":200,"first_visible_item":3,"offset":-35)",
        R"("name":"flushSlider","kind":"Slider","depth":1,"x":0,"y":40,"w":161,"h":4)",
        R"("bitmaps":[0,1,2])",
        R"("value":100,"min":30,"max":120,"orientation":"horizontal")",
        R"("kind":"RadioButton")",
        R"("selected":true)",
        R"("kind":"Line")",
        R"("color":"#123456")",
        R"("painter_alpha":192,"start_x":32,"start_y":64,"end_x":960,"end_y":64,"line_width":48,"ending":"round")",
        R"("center_x":960,"center_y":960,"radius":768,"line_width":384,"arc_start":0,"arc_end":360)",
        R"("kind":"ScrollableContainer")",
        R"("scroll_position":0,"content_height":0,"indicator_color":"#000000")",
    };
    for (const char* e : expected) EXPECT_NE(dump.find(e), std::string::npos) << e << "\nin:\n" << dump;
    // The list's rows are its children, each with its own line.
    size_t rowsFound = 0;
    // Depth 2 means a child of a widget on the screen. The quote before Container keeps
    // ScrollableContainer from matching.
    for (size_t p = dump.find(R"("kind":"Container","depth":2)"); p != std::string::npos;
         p = dump.find(R"("kind":"Container","depth":2)", p + 1)) {
        ++rowsFound;
    }
    EXPECT_EQ(rowsFound, 3u);
}
