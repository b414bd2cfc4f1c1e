#pragma once
// The layout of the standby screen: the black background.
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"

class standbyPresenter;

class standbyViewBase : public kit::View<standbyPresenter> {
public:
    standbyViewBase();
    void setupScreen() override {}

protected:
    kit::Box background;
    kit::Box background2;
};
