// The result screens wrap the widgets in the kit's click listener: a press
// anywhere on one, over any of its children, reaches the owner.
#include <gtest/gtest.h>

#include <array>

#include "ResultsScene.h"
#include "kit/Callback.h"
#include "kit/widgets/ClickListener.h"
#include "widgets/Graph.h"
#include "widgets/detailed_counts.h"
#include "widgets/multicolour_text.h"
#include "widgets/sample_port_toggle.h"
#include "texts/TextIds.h"

namespace {

using results_test::ResultsScene;

template <class W>
struct Owner {
    int presses = 0;
    void clicked(const W&, const kit::ClickEvent& e)
    {
        if (e.getType() == kit::ClickEvent::PRESSED) ++presses;
    }
    kit::Callback<Owner, const W&, const kit::ClickEvent&> callback{this, &Owner::clicked};
};

template <class W>
int presses_at(kit::ClickListener<W>& widget, int16_t x, int16_t y)
{
    ResultsScene scene(640, 400);
    Owner<W> owner;
    widget.setClickAction(owner.callback);
    scene.screen.add(widget);
    scene.redraw();
    scene.hal.tap(x, y);
    scene.screen.remove(widget);
    return owner.presses;
}

TEST(ResultWidgets, TakeClicksWhenWrapped)
{
    kit::ClickListener<Graph> graph;
    ContaminationCodes codes;
    codes.c = {18, 16, 13, 0, 0, 0, 0, 0};
    graph.showCodes(codes, 0, false, {});
    EXPECT_EQ(presses_at(graph, int16_t(graph.categoryX(0)), 200), 1);  // on a bar

    kit::ClickListener<detailed_counts> counts;
    counts.setFormat(1);
    EXPECT_EQ(presses_at(counts, 150, 40), 1);   // on a count
    EXPECT_EQ(presses_at(counts, 100, 280), 1);  // below the five rows

    kit::ClickListener<multicolour_text> text;
    text.setSegmentText(TextId::code_segment);
    text.add("18", {255, 255, 255});
    EXPECT_EQ(presses_at(text, 5, 10), 1);    // on a segment
    EXPECT_EQ(presses_at(text, 300, 40), 1);  // beside the segments

    kit::ClickListener<sample_port_toggle> ports;
    ports.initialize();
    EXPECT_EQ(presses_at(ports, 229, 260), 1);  // on a port ring
    EXPECT_EQ(presses_at(ports, 400, 350), 0);  // outside
}

}  // namespace
