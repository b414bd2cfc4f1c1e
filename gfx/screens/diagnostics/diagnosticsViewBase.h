#pragma once
// The layout of the system diagnostics screen: the tiled background and the header with the title.
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

class diagnosticsPresenter;

class diagnosticsViewBase : public kit::View<diagnosticsPresenter> {
public:
    diagnosticsViewBase();
    void setupScreen() override {}

protected:
    kit::Box background;
    kit::TiledImage backgroundTile;
    kit::Box header;
    kit::TextArea title;
};
