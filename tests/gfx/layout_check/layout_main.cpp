// The main screen's widget tree against its layout table.
#include "LayoutFixture.h"

using layout_check::LayoutRow;

class MainLayout : public LayoutFixture {};

TEST_F(MainLayout, FreshScreenHasTheTableLayout)
{
    app().goto_main_screen();
    frames(2);
    const std::vector<LayoutRow> rows = {
        {.path = "/background", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000"},
        {.path = "/backgroundTile", .x = 0, .y = 0, .w = 1024, .h = 600, .bitmaps = "31"},
        {.path = "printButton", .x = 272, .y = 540, .w = 60, .h = 60, .bitmaps = "37,37,32,32"},
    };
    EXPECT_EQ(differences(rows), "");
}
