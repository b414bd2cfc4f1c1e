#pragma once
// The layout of the quick-start help screen: the black background and the header with the title.
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"

class help_main_1Presenter;

class help_main_1ViewBase : public kit::View<help_main_1Presenter> {
public:
    help_main_1ViewBase();
    void setupScreen() override {}

protected:
    kit::Box background;
    kit::Box background2;
    kit::Box header;
    kit::TextArea title;
};
