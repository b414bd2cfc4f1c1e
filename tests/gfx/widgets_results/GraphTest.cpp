// The graph: bars per format family, the logarithmic cumulative curve, the
// scales and labels, drawn inside the 572-px detail area that clips it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ResultsScene.h"
#include "kit/widgets/Box.h"
#include "widgets/Graph.h"

namespace {

using results_test::ResultsScene;
using results_test::utf8;

constexpr kit::Color G{115, 255, 115};
constexpr kit::Color R{255, 115, 115};
constexpr kit::Color Y{255, 255, 115};
constexpr std::array<kit::Color, 8> colours = {G, R, Y, G, R, Y, G, R};

ContaminationCodes codes_of(std::array<int32_t, 8> c)
{
    ContaminationCodes codes;
    codes.c = c;
    return codes;
}

// The graph in the main screen's detail area: a 572 x 376 container over a
// grey strip that only shows where the container does not draw.
struct DetailArea {
    ResultsScene scene{640, 376};
    kit::Box strip;
    kit::Container area;
    Graph graph;
    DetailArea()
    {
        strip.setPosition(572, 0, 68, 376);
        strip.setColor(kit::Color::rgb(40, 40, 40));
        scene.screen.add(strip);
        area.setPosition(0, 0, 572, 376);
        area.add(graph);
        scene.screen.add(area);
    }
    void show(std::array<int32_t, 8> c, int32_t format, bool curve)
    {
        graph.showCodes(codes_of(c), format, curve, colours);
        scene.redraw();
    }
    // Bar i's pixels differ from the grid beside it (30 px left of its centre).
    bool barAt(int i, int y) const
    {
        const int x = int(graph.categoryX(i));
        return scene.at(x, y) != scene.at(x - 30, y);
    }
    std::vector<std::string> visibleYLabels() const
    {
        std::vector<std::string> shown;
        for (int i = 0; i < Graph::max_grid_lines; ++i) {
            const auto& l = graph.yLabel(i);
            if (l.getParent() == &graph && l.isVisible() && l.getY() + l.getHeight() > 0 && l.getY() < 376)
                shown.push_back(utf8(l.getWildcard()));
        }
        return shown;
    }
    std::vector<std::string> xLabels() const
    {
        std::vector<std::string> shown;
        for (int i = 0; i < graph.pointCount(); ++i) shown.push_back(utf8(graph.xLabel(i).getWildcard()));
        return shown;
    }
};

TEST(Graph, BarTopsFollowTheCodes)
{
    const struct {
        int32_t format;
        std::array<int32_t, 8> codes;
        int bar;
        int top_row;  // the first pixel row the bar covers
    } cases[] = {
        {0, {18, 16, 13, 0, 0, 0, 0, 0}, 0, 120},
        {0, {18, 16, 13, 0, 0, 0, 0, 0}, 1, 140},
        {0, {18, 16, 13, 0, 0, 0, 0, 0}, 2, 170},
        {7, {25, 0, 1, 0, 0, 0, 0, 0}, 0, 50},
        {1, {12, 0x8000, 12, 3, 0, 0, 0, 0x8000}, 0, 100},  // class 12 at the major grid line
        {1, {12, 0x8000, 12, 3, 0, 0, 0, 0x8000}, 1, 250},
        {2, {15, 0x8000, 15, 6, 3, 0, -1, -2}, 0, 50},   // above class 12
        {2, {15, 0x8000, 15, 6, 3, 0, -1, -2}, 3, 300},  // class 0: no bar
        {9, {5, 17, 0x8000, 0, 0, 0, 0, 0}, 0, 50},      // top class 17
        {9, {5, 17, 0x8000, 0, 0, 0, 0, 0}, 1, 50},      // no class: up to the top of the plot
        {0, {28, 16, 13, 0, 0, 0, 0, 0}, 0, 50},         // above the scale: the same
    };
    DetailArea d;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " bar " << c.bar);
        d.show(c.codes, c.format, false);
        ASSERT_TRUE(d.graph.isBarMode());
        if (c.top_row < 300) {
            EXPECT_TRUE(d.barAt(c.bar, c.top_row + 1));
            EXPECT_TRUE(d.barAt(c.bar, 298));
        }
        EXPECT_FALSE(d.barAt(c.bar, c.top_row - 1));
        EXPECT_EQ(d.graph.bar(c.bar).getLineWidth(), kit::toQ5(50));
    }
    // The missing GOST class (plotted as 18 on a scale of 17) stops at the
    // top line of the plot instead of running above it.
    d.show({5, 17, 0x8000, 0, 0, 0, 0, 0}, 9, false);
    EXPECT_EQ(d.graph.bar(1).getEndY(), kit::toQ5(50));
    for (int y = 30; y < 49; ++y) EXPECT_FALSE(d.barAt(1, y)) << y;
}

TEST(Graph, BarsOfClassesBelowZeroStopAtTheBottomLine)
{
    DetailArea d;
    d.show({0, 0x8000, -1, -2, 4, -1, 0, 0}, 2, false);  // sizes A..F: 00, 000, 4, 00, 0, 0
    for (int bar : {0, 1, 3}) {
        EXPECT_EQ(d.graph.bar(bar).getEndY(), kit::toQ5(300)) << bar;
        for (int y = 240; y < 299; ++y) ASSERT_FALSE(d.barAt(bar, y)) << bar << " at " << y;
        // Nothing below the bottom line either (the labels start at 305).
        for (int y = 302; y < 305; ++y) ASSERT_FALSE(d.barAt(bar, y)) << bar << " at " << y;
    }
    EXPECT_TRUE(d.barAt(2, 240));
}

TEST(Graph, ScalesLabelsAndTitlesPerFormat)
{
    const struct {
        int32_t format;
        bool curve;
        bool bars;
        std::vector<std::string> x_labels;
        std::vector<std::string> y_labels;
        kit::TypedTextId title, x_title, y_title;
    } cases[] = {
        {0, false, true, {">4", ">6", ">14"}, {"0", "5", "10", "15", "20", "25"}, 214, 202, 201},
        {7,
         true,
         false,
         {">4", ">6", ">14", ">21", ">25", ">38", ">50", ">70"},
         {"0", "5", "10", "15", "20", "25"},
         203,
         202,
         201},
        {1, false, true, {"5-15", "15-25", "25-50", "50-100", ">100"}, {"0", "12"}, 214, 215, 216},
        {3, true, true, {"6-14", "14-21", "21-38", "38-70", ">70"}, {"0", "12"}, 214, 202, 216},
        // The six sizes of the cumulative classes are channels 0, 1, 2, 3, 5 and 7.
        {2, false, true, {">4", ">6", ">14", ">21", ">38", ">70"}, {"0", "12"}, 214, 202, 216},
        {5, true, true, {">4", ">6", ">14", ">21", ">38", ">70"}, {"0", "12"}, 214, 202, 216},
        {8, false, true, {">4", ">6", ">14", ">21", ">38", ">70"}, {"0", "12"}, 214, 202, 216},
        {9, true, true, {"1-2", "2-5", "5-10", "10-25", "25-50", "50-100", "100-200"}, {"0", "17"}, 214, 215, 359},
        {42,
         true,
         false,
         {">4", ">6", ">14", ">21", ">25", ">38", ">50", ">70"},
         {"0", "5", "10", "15", "20", "25"},
         203,
         202,
         201},
    };
    DetailArea d;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.curve ? " curve" : " bars"));
        d.show({3, 0x8000, 5, 7, 2, 1, 0, 0}, c.format, c.curve);
        EXPECT_TRUE(d.graph.isVisible());
        EXPECT_EQ(d.graph.isBarMode(), c.bars);
        EXPECT_EQ(d.xLabels(), c.x_labels);
        EXPECT_EQ(d.visibleYLabels(), c.y_labels);
        EXPECT_EQ(d.graph.titleText().getTypedText().getId(), c.title);
        EXPECT_EQ(d.graph.xAxisTitleText().getTypedText().getId(), c.x_title);
        EXPECT_EQ(d.graph.yAxisTitleText().getTypedText().getId(), c.y_title);
        // The x labels stand centred under their bars or sizes, 5 px below the axis.
        for (int i = 0; i < d.graph.pointCount(); ++i) {
            const auto& l = d.graph.xLabel(i);
            EXPECT_EQ(l.getY(), 305);
            EXPECT_GT(l.getWidth(), 0);
        }
        // Every shape lies on the plot's grid: finite coordinates inside the widget.
        for (const kit::Drawable* ch = d.graph.getFirstChild(); ch; ch = ch->getNextSibling()) {
            if (const auto* line = dynamic_cast<const kit::Line*>(ch)) {
                for (kit::Q5 v : {line->getStartX(), line->getEndX()}) {
                    EXPECT_GE(v, kit::toQ5(0));
                    EXPECT_LE(v, kit::toQ5(572));
                }
            }
        }
    }
}

TEST(Graph, CurveUsesALogarithmicSizeAxis)
{
    DetailArea d;
    d.show({20, 18, 15, 12, 11, 8, 6, 3}, 0, true);
    ASSERT_FALSE(d.graph.isBarMode());
    ASSERT_EQ(d.graph.pointCount(), 8);
    EXPECT_FLOAT_EQ(d.graph.sizeX(4), 58.0f);
    EXPECT_NEAR(d.graph.sizeX(14), 277.0f, 0.5f);
    EXPECT_FLOAT_EQ(d.graph.sizeX(70), 558.0f);
    const struct {
        int point;
        float x;
        float y;
    } markers[] = {{0, 58.0f, 100.0f}, {2, 276.85f, 150.0f}, {7, 558.0f, 270.0f}};
    for (const auto& m : markers) {
        SCOPED_TRACE(m.point);
        const kit::Circle& c = d.graph.marker(m.point);
        EXPECT_NEAR(kit::fromQ5(c.getCenterX()), m.x, 0.05f);
        EXPECT_NEAR(kit::fromQ5(c.getCenterY()), m.y, 0.05f);
        EXPECT_EQ(c.getRadius(), kit::toQ5(5));
        EXPECT_EQ(c.getLineWidth(), kit::toQ5(3));
        EXPECT_EQ(c.getPainter()->getColor(), colours[std::size_t(m.point)]);
        EXPECT_EQ(c.getPainter()->getAlpha(), 255);
        // The ring is drawn in its point's colour, its centre stays clear.
        EXPECT_EQ(d.scene.at(int(m.x), int(m.y) - 5), results_test::shown(colours[std::size_t(m.point)]));
    }
    // Segments join consecutive points.
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(d.graph.curveSegment(j).getEndX(), d.graph.marker(j + 1).getCenterX());
        EXPECT_EQ(d.graph.curveSegment(j).getStartY(), d.graph.marker(j).getCenterY());
    }
    // After bars (painters at alpha 192) the curve's rings are opaque again.
    d.show({20, 18, 15, 12, 11, 8, 6, 3}, 0, false);
    d.show({20, 18, 15, 12, 11, 8, 6, 3}, 0, true);
    EXPECT_EQ(d.graph.marker(0).getPainter()->getAlpha(), 255);
}

TEST(Graph, DrawsNothingBeyondTheDetailArea)
{
    DetailArea d;
    const kit::Color strip = results_test::shown(kit::Color::rgb(40, 40, 40));
    for (int32_t format : {0, 9}) {
        d.show({20, 18, 15, 12, 11, 8, 6, 3}, format, format == 0);
        for (int y = 0; y < 376; ++y)
            for (int x = 572; x < 640; ++x) ASSERT_EQ(d.scene.at(x, y), strip) << x << "," << y;
        // The plot's right end is inside: the bottom axis reaches x = 557.
        EXPECT_NE(d.scene.at(557, 300), kit::colors::BLACK);
    }
}

TEST(Graph, EveryShowRebuildsTheSameTree)
{
    DetailArea d;
    d.show({18, 16, 13, 0, 0, 0, 0, 0}, 0, true);
    const int curve_children = d.graph.childCount();
    d.show({3, 0x8000, 5, 7, 2, 1, 0, 0}, 9, false);
    d.show({18, 16, 13, 0, 0, 0, 0, 0}, 0, true);
    EXPECT_EQ(d.graph.childCount(), curve_children);
    // 8 ticks, 26 grid lines, 2 axes, 6 + 8 labels, 3 titles, 7 segments, 8 markers.
    EXPECT_EQ(curve_children, 8 + 26 + 2 + 6 + 8 + 3 + 7 + 8);
}

}  // namespace
