// Widget looks and layouts: icon and flex buttons, list layout, dump records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/Blend.h"
#include "kit/TreeDump.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/FlexButton.h"
#include "kit/widgets/ListLayout.h"

using kit::Color;
using kittest::Scene;

namespace {
// RGB565 values as the display holds them: five bits of red on top, six of green, five of blue, so
// full green is 63 << 5 = 0x07E0.
constexpr uint16_t RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F, WHITE = 0xFFFF;
}

TEST(ButtonWithIcon, DrawsTheIconAtItsOffsetWithTheButtonsAlpha) {
    kittest::InstalledResources res;
    Scene s(6, 6);
    kit::ButtonWithIcon b;
    b.setBitmaps(2, 2);  // 2x2 opaque blue
    b.setPosition(0, 0, 6, 6);
    b.setIconBitmaps(0, 2);  // released: the 2x2 RGB565 bitmap
    b.setIconXY(3, 3);
    s.screen.add(b);
    s.hal.runFrames(1);
    // The button bitmap covers only (0..1, 0..1) and the icon (3..4, 3..4), so (2, 2) between them
    // stays black.
    EXPECT_EQ(s.px(0, 0), BLUE);
    EXPECT_EQ(s.px(3, 3), RED);
    EXPECT_EQ(s.px(4, 4), WHITE);
    EXPECT_EQ(s.px(2, 2), 0);
    b.setAlpha(128);
    // The frame repaints the button over a cleared background. The icon lies clear of the blue
    // bitmap, so its expected pixel is red blended over black at 128, not over blue.
    b.invalidate();
    s.hal.runFrames(1);
    EXPECT_EQ(s.px(3, 3), kit::blend565(RED, 0, 128));
    s.hal.press(1, 1);  // the pressed icon is bitmap 2
    EXPECT_EQ(s.px(3, 3), kit::blend565(BLUE, 0, 128));
}

TEST(FlexButton, BoxWithBorderColoursFollowThePress) {
    Scene s(8, 8);
    kit::FlexButton f;
    f.setPosition(0, 0, 8, 8);
    // The order is fill released, fill pressed, border released, border pressed, as the pixels
    // below show.
    f.setBoxWithBorderColors(Color::hex(0xFF0000), Color::hex(0x00FF00), Color::hex(0x0000FF), Color::hex(0xFFFFFF));
    f.setBorderSize(2);
    s.screen.add(f);
    s.hal.runFrames(1);
    // A border of 2 on an 8-pixel box takes rows and columns 0..1 and 6..7, which leaves 2..5 for
    // the fill.
    EXPECT_EQ(s.px(1, 1), BLUE);
    EXPECT_EQ(s.px(2, 2), RED);
    EXPECT_EQ(s.px(6, 6), BLUE);
    s.hal.press(4, 4);
    EXPECT_EQ(s.px(1, 1), WHITE);
    EXPECT_EQ(s.px(4, 4), GREEN);
    s.hal.release();
    EXPECT_EQ(s.px(4, 4), RED);
}

TEST(FlexButton, ShowsItsWildcardTextInItsOwnRectangle) {
    kittest::InstalledResources res;
    // The text consists of nothing but the wildcard placeholder, so what appears on the display
    // comes from the buffer alone.
    res.texts.entries.push_back({u"\u0002", 0, kit::Alignment::Left});
    Scene s(20, 10);
    kit::Unicode buffer[4] = u"B";
    kit::FlexButton f;
    f.setPosition(0, 0, 20, 10);
    f.setText(kit::TypedText(0));
    f.setTextPosition(10, 2);
    f.setTextColors(Color::hex(0xFFFFFF), Color::hex(0xFF0000));
    f.setWildcardText(buffer);
    s.screen.add(f);
    s.hal.runFrames(1);
    // 'B' is 2x4 on rows 1..4 of its line: at (10..11, 3..6).
    EXPECT_EQ(s.px(10, 3), WHITE);
    EXPECT_EQ(s.px(11, 6), WHITE);
    // x = 9 is left of the text position, and row 2 is the empty row 0 of the line above the
    // glyph.
    EXPECT_EQ(s.px(9, 3), 0);
    EXPECT_EQ(s.px(10, 2), 0);
}

TEST(ListLayout, PlacesChildrenLeftToRightAndTakesTheRowsSize) {
    kit::ListLayout row;
    kit::Box a(10, 5, Color::hex(0)), b(4, 9, Color::hex(0)), c(7, 2, Color::hex(0));
    row.add(a);
    row.add(b);
    row.add(c);
    // Each child starts where the one before it ends: 10, then 10 + 4 = 14, and 14 + 7 = 21 is the
    // row's width. The height is the tallest child's, 9.
    EXPECT_EQ(b.getX(), 10);
    EXPECT_EQ(c.getX(), 14);
    EXPECT_EQ(row.getWidth(), 21);
    EXPECT_EQ(row.getHeight(), 9);
    a.setWidth(2);
    // After the explicit relayout the children start at 0, 2 and 2 + 4 = 6.
    row.relayout();
    EXPECT_EQ(c.getX(), 6);
    // Removal closes the gap without a relayout call, and the height falls to 5 because the
    // tallest child has gone.
    row.remove(b);
    EXPECT_EQ(c.getX(), 2);
    EXPECT_EQ(row.getHeight(), 5);
    row.removeAll();
    EXPECT_EQ(row.getWidth(), 0);
    EXPECT_EQ(row.getFirstChild(), nullptr);
}

TEST(TreeDump, ListsNestedDrawablesWithAbsolutePositionsAndOwnKeys) {
    kittest::InstalledResources res;
    Scene s(100, 100);
    kit::Container group;
    group.setPosition(10, 20, 50, 50);
    group.setName("group");
    kit::ButtonWithIcon b;
    b.setBitmaps(2, 3);
    b.setIconBitmaps(0, 1);
    b.setXY(5, 6);
    b.setName("ok \"button\"");
    group.add(b);
    s.screen.add(group);
    std::ostringstream out;
    kit::dumpTree(s.screen, out);
    std::istringstream lines(out.str());
    std::string l0, l1, l2;
    // The first line is read only to get past the root; the group at depth 1 comes next, then its
    // child.
    std::getline(lines, l0);
    std::getline(lines, l1);
    std::getline(lines, l2);
    EXPECT_NE(l1.find("\"name\":\"group\",\"kind\":\"Container\",\"depth\":1,\"x\":10,\"y\":20"), std::string::npos)
        << l1;
    // Positions add up along the parents: 10 + 5 = 15 and 20 + 6 = 26. The quotes in the name must
    // come out escaped.
    EXPECT_EQ(
        l2, "{\"name\":\"ok \\\"button\\\"\",\"kind\":\"ButtonWithIcon\",\"depth\":2,\"x\":15,\"y\":26,\"w\":2,\"h\":2,"
            "\"visible\":true,\"touchable\":true,\"alpha\":255,\"text_id\":null,\"bitmaps\":[2,3,0,1],"
            "\"pressed\":false,\"icon_x\":0,\"icon_y\":0}");
}
