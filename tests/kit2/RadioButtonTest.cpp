// Radio buttons in a group: one selected at a time, the selected handler runs
// on a touch and on a selection in code, a group can have none selected, and
// each of the four looks shows in its state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scene.h"
#include "kit/widgets/RadioButtonGroup.h"

using namespace kit2test;

namespace {

// Three 6 x 6 buttons at x = 0, 10, 20 (y = 0) on a 32 x 8 display.
struct RadioScene {
    // Declared first so that the bitmaps are installed before the buttons take their ids and the
    // first frame draws, and are removed only after the scene has gone.
    TestBitmaps bitmaps;
    Scene scene{32, 8};
    kit::RadioButton buttons[3];
    kit::RadioButtonGroup<3> group;
    std::vector<std::string> log;
    // Both callbacks are bound to this object's address, so a RadioScene has to stay where it was
    // built.
    kit::Callback<RadioScene, const kit::AbstractButton&> onSelected{this, &RadioScene::selected};
    kit::Callback<RadioScene, const kit::AbstractButton&> onDeselected{this, &RadioScene::deselected};

    RadioScene() {
        for (int i = 0; i < 3; ++i) {
            buttons[i].setBitmaps(RADIO_NORMAL, RADIO_PRESSED, RADIO_SELECTED, RADIO_SELECTED_PRESSED);
            buttons[i].setXY(int16_t(10 * i), 0);
            group.add(buttons[i]);
            scene.screen.add(buttons[i]);
        }
        group.setRadioButtonSelectedHandler(onSelected);
        group.setRadioButtonDeselectedHandler(onDeselected);
        // Draws the starting state, so that a test can read pixels before any touch.
        scene.redraw();
    }
    int indexOf(const kit::AbstractButton& b) const {
        // Buttons are told apart by address; -1 would show up in the log as a button that is not
        // part of this scene.
        for (int i = 0; i < 3; ++i) {
            if (&b == &buttons[i]) return i;
        }
        return -1;
    }
    void selected(const kit::AbstractButton& b) { log.push_back("+" + std::to_string(indexOf(b))); }
    void deselected(const kit::AbstractButton& b) { log.push_back("-" + std::to_string(indexOf(b))); }
    // Touches 2 pixels inside the button's corner: button 1 is tapped at (12, 2).
    void tap(int i) { scene.hal.tap(int16_t(10 * i + 2), 2); }
    std::vector<bool> states() const {
        return {buttons[0].getSelected(), buttons[1].getSelected(), buttons[2].getSelected()};
    }
};

}  // namespace

// The steps of a case share one scene, so each starts from the selection that the step before it
// left, while the log is cleared and holds only that step's calls.
TEST(RadioButtonGroup, OneSelectedAtATimeByTouchOrCode) {
    struct Step {
        const char* action;  // "tap", "set", "setIndex", "none"
        int index;
        std::vector<std::string> log;
        int selected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // When the selection moves, the old button's handler runs before the new one's, hence "-0"
    // ahead of "+2". Touching the selected button reports it again with no deselection. An index
    // outside the group, such as 7, clears the selection, and clearing an empty selection calls no
    // handler.
    const Case cases[] = {
        {"touch selects", {{"tap", 1, {"+1"}, 1}}},
        {"touch moves the selection", {{"tap", 0, {"+0"}, 0}, {"tap", 2, {"-0", "+2"}, 2}}},
        {"touching the selected one selects it again", {{"tap", 1, {"+1"}, 1}, {"tap", 1, {"+1"}, 1}}},
        {"selection in code runs the handler", {{"set", 2, {"+2"}, 2}, {"set", 0, {"-2", "+0"}, 0}}},
        {"selection by index", {{"setIndex", 1, {"+1"}, 1}, {"setIndex", 7, {"-1"}, -1}}},
        {"none selected", {{"tap", 2, {"+2"}, 2}, {"none", 0, {"-2"}, -1}, {"none", 0, {}, -1}}},
    };
    for (const Case& tc : cases) {
        RadioScene s;
        for (const Step& step : tc.steps) {
            s.log.clear();
            // A std::string makes the comparisons below compare text; two const char pointers
            // would compare addresses.
            const std::string a = step.action;
            if (a == "tap") s.tap(step.index);
            else if (a == "set") s.group.setSelected(s.buttons[step.index]);
            else if (a == "setIndex") s.group.setSelected(int16_t(step.index));
            else s.group.deselectAll();
            EXPECT_EQ(s.log, step.log) << tc.name << ": " << a << " " << step.index;
            EXPECT_EQ(s.group.getSelectedRadioButtonIndex(), step.selected) << tc.name;
            int count = 0;
            // Counts the buttons' own flags, which must agree with the index that the group keeps.
            for (bool on : s.states()) count += on;
            EXPECT_EQ(count, step.selected < 0 ? 0 : 1) << tc.name;
        }
    }
}

TEST(RadioButtonGroup, CancelledOrOutsideReleaseSelectsNothing) {
    RadioScene s;
    // Events handed straight to a button use its own coordinates. A cancel ends the press on
    // button 1, and the release at x = 20 is outside the 6-pixel width of button 2.
    s.buttons[1].handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, 2, 2));
    s.buttons[1].handleClickEvent(kit::ClickEvent(kit::ClickEvent::CANCEL, 2, 2));
    s.buttons[2].handleClickEvent(kit::ClickEvent(kit::ClickEvent::PRESSED, 2, 2));
    s.buttons[2].handleClickEvent(kit::ClickEvent(kit::ClickEvent::RELEASED, 20, 2));
    EXPECT_EQ(s.group.getSelectedRadioButtonIndex(), -1);
    EXPECT_TRUE(s.log.empty());
}

TEST(RadioButtonGroup, DeselectionByTouchWhenEnabled) {
    RadioScene s;
    s.group.setDeselectionEnabled(true);
    s.tap(0);
    // With deselection enabled, the second tap clears the selection, where by default it would
    // report "+0" again.
    s.tap(0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"+0", "-0"}));
    EXPECT_EQ(s.group.getSelectedRadioButtonIndex(), -1);
}

TEST(RadioButton, EachStateShowsItsBitmap) {
    RadioScene s;
    // Reads a pixel in the middle of button i, for example (13, 3) for button 1.
    auto look = [&](int i) { return s.scene.hal.pixel(10 * i + 3, 3); };
    EXPECT_EQ(look(0), radioColor(RADIO_NORMAL).to565());
    s.scene.hal.press(2, 2);
    EXPECT_EQ(look(0), radioColor(RADIO_PRESSED).to565());
    s.scene.hal.release();
    EXPECT_EQ(look(0), radioColor(RADIO_SELECTED).to565());
    // A press on the selected button changes its look but not yet its state, so the fourth bitmap
    // shows until the release.
    s.scene.hal.press(2, 2);
    EXPECT_EQ(look(0), radioColor(RADIO_SELECTED_PRESSED).to565());
    s.scene.hal.release();
    s.group.setSelected(s.buttons[1]);
    // A selection in code only marks the buttons for repainting, so a frame has to run before the
    // pixels are read.
    s.scene.hal.runFrame();
    EXPECT_EQ(look(0), radioColor(RADIO_NORMAL).to565());
    EXPECT_EQ(look(1), radioColor(RADIO_SELECTED).to565());
}

TEST(RadioButtonGroup, ButtonsAndGroupMayGoInAnyOrder) {
    // Held by pointer so that the test can choose whether the group or its buttons are destroyed
    // first.
    auto group = std::make_unique<kit::RadioButtonGroup<2>>();
    {
        kit::RadioButton a, b;
        group->add(a);
        group->add(b);
        // Selecting through the button itself must reach the group as well.
        a.setSelected(true);
        EXPECT_EQ(group->getSelectedRadioButton(), &a);
    }
    // The destroyed buttons have left the group, selection included, so it keeps no pointers to
    // them.
    EXPECT_EQ(group->getNumberOfButtons(), 0);
    EXPECT_EQ(group->getSelectedRadioButtonIndex(), -1);
    kit::RadioButton c;
    group->add(c);
    // The group goes first here, and the button must drop its link to it, or the selection below
    // would call into a destroyed object.
    group.reset();
    c.setSelected(true);  // no group left to tell
    EXPECT_TRUE(c.getSelected());
}
