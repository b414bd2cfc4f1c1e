#pragma once
// The layout of the settings screen: the tiled background.
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TiledImage.h"

class SettingsPresenter;

class SettingsViewBase : public kit::View<SettingsPresenter> {
public:
    SettingsViewBase();
    void setupScreen() override {}

protected:
    kit::Box background;
    kit::TiledImage backgroundTile;
};
