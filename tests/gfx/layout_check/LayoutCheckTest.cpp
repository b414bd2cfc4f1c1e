// The comparison itself, on a small dump: relative positions, each field's
// message, paths through ancestors, and what a broken dump reports.
#include <gtest/gtest.h>

#include <stdexcept>

#include "LayoutCheck.h"

using namespace layout_check;

namespace {

// One JSON object per line, in depth-first order: a row's parent is the nearest earlier row one
// level up. Positions are absolute here. The panel stands away from the origin so that relative
// and absolute positions differ, and the name "label" occurs twice so that a bare name can be
// ambiguous.
const char* const kDump =
    R"({"name":"","kind":"Screen","depth":0,"x":0,"y":0,"w":1024,"h":600,"visible":true,"touchable":false,"alpha":255,"text_id":null,"bitmaps":[]}
{"name":"panel","kind":"Container","depth":1,"x":678,"y":488,"w":250,"h":112,"visible":true,"touchable":false,"alpha":255,"text_id":null,"bitmaps":[]}
{"name":"start","kind":"ButtonWithLabel","depth":2,"x":688,"y":540,"w":230,"h":60,"visible":true,"touchable":true,"alpha":255,"color":"#00ff1a","text_id":125,"bitmaps":[17,18],"text":"Start \"now\"","pressed":false}
{"name":"label","kind":"TextArea","depth":2,"x":678,"y":490,"w":250,"h":20,"visible":false,"touchable":false,"alpha":56,"color":"#ffffff","text_id":60,"bitmaps":[]}
{"name":"other","kind":"Container","depth":1,"x":0,"y":0,"w":10,"h":10,"visible":true,"touchable":false,"alpha":255,"text_id":null,"bitmaps":[]}
{"name":"label","kind":"TextArea","depth":2,"x":1,"y":2,"w":5,"h":5,"visible":true,"touchable":false,"alpha":255,"color":"#000000","text_id":null,"bitmaps":[]}
)";

}  // namespace

TEST(LayoutCheck, ReadsPositionsRelativeToTheParent)
{
    const auto dump = parse_tree_dump(kDump);
    // An assertion rather than an expectation, because the indexes below reach 5.
    ASSERT_EQ(dump.size(), 6u);
    EXPECT_EQ(dump[2].parent, 1);
    // Measured from the panel at (678, 488): 688 - 678 = 10 across and 540 - 488 = 52 down, while
    // abs_x keeps the dumped 688.
    EXPECT_EQ(dump[2].x, 10);
    EXPECT_EQ(dump[2].y, 52);
    EXPECT_EQ(dump[2].abs_x, 688);
    EXPECT_EQ(dump[2].bitmaps, "17,18");
    EXPECT_EQ(dump[2].text, "Start \"now\"");
    // The second "label" hangs under "other", row 4, the last row of depth 1 before it. Its null
    // text_id reads as NO_TEXT.
    EXPECT_EQ(dump[5].parent, 4);
    EXPECT_EQ(dump[5].text_id, NO_TEXT);
}

TEST(LayoutCheck, AgreeingRowsGiveNoMessage)
{
    const auto dump = parse_tree_dump(kDump);
    // A field that a row leaves out is not compared. Designated initialisers have to follow the
    // order in which LayoutRow declares its members. A leading "/" ties a path to the root;
    // without it the path may begin deeper in the tree.
    const std::vector<LayoutRow> rows = {
        {.path = "panel", .x = 678, .y = 488, .w = 250, .h = 112},
        {.path = "start", .x = 10, .y = 52, .w = 230, .h = 60, .visible = 1, .color = "#00ff1a", .text_id = 125, .bitmaps = "17,18", .kind = "ButtonWithLabel"},
        {.path = "panel/label", .visible = 0, .alpha = 56, .text_id = 60, .bitmaps = ""},
        {.path = "other/label", .x = 1, .y = 2, .text_id = NO_TEXT},
        {.path = "/panel/start", .x = 10},
        {.path = "/other", .w = 10},
    };
    EXPECT_TRUE(compare_layout(dump, rows).empty());
}

TEST(LayoutCheck, EachDifferenceNamesTheWidgetAndTheField)
{
    const auto dump = parse_tree_dump(kDump);
    const std::vector<LayoutRow> rows = {
        {.path = "start", .x = 11, .y = 52, .h = 61, .color = "#00ff00", .text_id = 126, .bitmaps = "17"},
        {.path = "panel/label", .visible = 1, .alpha = 255},
        {.path = "graph"},
        {.path = "label"},
        {.path = "start", .kind = "Box"},
        {.path = "/start"},
        {.path = "/other/panel/label"},
    };
    // Messages come in row order, then field order. The first row's y of 52 agrees and so adds
    // nothing. A path that matches no widget, or two, gives a single message in place of field
    // messages.
    const std::vector<std::string> expected = {
        "start.x: expected 11, got 10",
        "start.h: expected 61, got 60",
        "start.color: expected #00ff00, got #00ff1a",
        "start.text_id: expected 126, got 125",
        "start.bitmaps: expected 17, got 17,18",
        "panel/label.visible: expected true, got false",
        "panel/label.alpha: expected 255, got 56",
        "graph: not in the tree",
        "label: 2 widgets match",
        "start.kind: expected Box, got ButtonWithLabel",
        "/start: not in the tree",
        "/other/panel/label: not in the tree",
    };
    EXPECT_EQ(compare_layout(dump, rows), expected);
}

TEST(LayoutCheck, BrokenDumpsNameTheLine)
{
    // The last three hold a string where a number belongs, an object that is never closed, and
    // text after a complete object.
    const char* const cases[] = {
        "{\"name\":\"\",\"depth\":0}\n{\"name\":\"a\",\"depth\":2}\n",  // skips a level
        "{\"name\":\"\",\"depth\":0}\n{\"name\":\"a\",\"depth\":0}\n",  // a second root
        "{\"name\":\"\",\"depth\":0}\n{\"name\":\"a\",\"depth\":1,\"x\":\"7\"}\n",
        "{\"name\":\"\",\"depth\":0}\n{\"name\":\"a\"\n",
        "{\"name\":\"\",\"depth\":0} trailing\n",
    };
    for (const char* dump : cases) {
        try {
            parse_tree_dump(dump);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << dump;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("tree dump line "), std::string::npos) << e.what();
        }
    }
}
