#pragma once
// The layout of the results screen of the QRT9 variant: the tiled background.
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TiledImage.h"

class MainPresenter;

class MainViewBase : public kit::View<MainPresenter> {
public:
    MainViewBase();
    void setupScreen() override {}

protected:
    kit::Box background;
    kit::TiledImage backgroundTile;
};
