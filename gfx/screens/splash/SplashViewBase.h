#pragma once
// The layout of the splash screen: the tiled background and the two variant
// titles (one of them is shown).
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

class SplashPresenter;

class SplashViewBase : public kit::View<SplashPresenter> {
public:
    SplashViewBase();
    void setupScreen() override {}

protected:
    kit::Box background;
    kit::TiledImage backgroundTile;
    kit::TextArea variantTitleWrd6;
    kit::TextArea variantTitleQrt9;
};
