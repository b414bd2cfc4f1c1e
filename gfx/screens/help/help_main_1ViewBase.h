#pragma once
// The layout of the quick-start help screen: the black background, the
// header with its title, the side menu, and the guide in a vertically
// scrolling area below the section title.
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/ScrollableContainer.h"
#include "kit/widgets/TextArea.h"
#include "widgets/side_menu.h"

class help_main_1Presenter;

class help_main_1ViewBase : public kit::View<help_main_1Presenter> {
public:
    static constexpr int step_count = 7;
    static constexpr int marker_count = 3;

    help_main_1ViewBase();
    // Lets the side menu initialise itself.
    void setupScreen() override;

protected:
    kit::Box background;
    kit::Box background2;
    kit::Box header;
    kit::TextArea title;
    side_menu sideMenu;
    kit::ScrollableContainer scrollArea;
    kit::TextArea steps[step_count];
    kit::Image markers[marker_count];
    kit::TextArea sectionTitle;
};
