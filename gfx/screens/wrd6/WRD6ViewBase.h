#pragma once
// The layout of the results screen of the WRD6 variant: the tiled background.
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TiledImage.h"

class WRD6Presenter;

class WRD6ViewBase : public kit::View<WRD6Presenter> {
public:
    WRD6ViewBase();
    void setupScreen() override {}

protected:
    kit::Box background;
    kit::TiledImage backgroundTile;
};
