// The sample-port pictogram starts in the online picture: the lower
// (high-pressure) port in use.
#include <gtest/gtest.h>

#include "ResultsScene.h"
#include "kit/canvas/CanvasWidget.h"
#include "widgets/sample_port_toggle.h"

namespace {

using results_test::ResultsScene;

TEST(SamplePortToggle, StartsInTheOnlinePicture)
{
    ResultsScene scene(320, 300);
    sample_port_toggle toggle;
    toggle.initialize();
    scene.screen.add(toggle);
    const struct {
        const char* name;
        int16_t x, y;
        bool visible;
        kit::Color colour;  // of the painter (shapes) or the text; black: not checked
    } children[] = {
        {"tubeOuter", 189, 60, true, {255, 255, 255}},
        {"tubeInner", 189, 60, true, {56, 56, 56}},
        {"lowerPortRing", 199, 230, true, {162, 252, 129}},
        {"lowerPortIcon", 214, 245, false, {}},
        {"lowerPortLabel", 0, 242, true, {162, 252, 129}},
        {"middlePortRing", 199, 150, true, {184, 184, 184}},
        {"middleArrow", 274, 156, true, {166, 230, 144}},
        {"middlePortIcon", 214, 165, true, {}},
        {"middlePortLabel", 0, 162, true, {166, 230, 144}},
        {"topPortRing", 199, 70, true, {255, 202, 122}},
        {"topPortIcon", 214, 85, false, {}},
        {"topPortLabel", 0, 82, true, {255, 202, 122}},
        {"onlineTitle", 97, 0, true, {255, 255, 255}},
        {"offlineTitle", 110, 0, false, {255, 255, 255}},
        {"lowerArrow", 274, 236, true, {166, 230, 144}},
        {"topArrow", 275, 82, true, {255, 202, 122}},
    };
    // In the order added.
    const kit::Drawable* child = toggle.getFirstChild();
    for (const auto& c : children) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(child, nullptr);
        EXPECT_STREQ(child->getName(), c.name);
        EXPECT_EQ(child->getX(), c.x);
        EXPECT_EQ(child->getY(), c.y);
        EXPECT_EQ(child->isVisible(), c.visible);
        if (const auto* shape = dynamic_cast<const kit::CanvasWidget*>(child)) {
            ASSERT_NE(shape->getPainter(), nullptr);
            EXPECT_EQ(shape->getPainter()->getColor(), c.colour);
        } else if (const auto* text = dynamic_cast<const kit::TextArea*>(child)) {
            EXPECT_EQ(text->getColor(), c.colour);
            EXPECT_GT(text->getWidth(), 0);
        }
        child = child->getNextSibling();
    }
    EXPECT_EQ(child, nullptr);

    // The lower ring is drawn in its colour; the tube's inside is dark grey.
    scene.redraw();
    EXPECT_EQ(scene.at(199 + 30, 230 + 30 - 24), results_test::shown({162, 252, 129}));
    EXPECT_EQ(scene.at(210, 220), results_test::shown({56, 56, 56}));
    // A screen that dims the pictogram sets the alpha of its children.
    toggle.lowerPortRing.setAlpha(64);
    scene.redraw();
    EXPECT_NE(scene.at(199 + 30, 230 + 30 - 24), results_test::shown({162, 252, 129}));
}

}  // namespace
