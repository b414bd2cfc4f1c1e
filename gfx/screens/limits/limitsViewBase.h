#pragma once
// The layout of the contamination limits screen: the tiled background and the header with the title.
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

class limitsPresenter;

class limitsViewBase : public kit::View<limitsPresenter> {
public:
    limitsViewBase();
    void setupScreen() override {}

protected:
    kit::Box background;
    kit::TiledImage backgroundTile;
    kit::Box header;
    kit::TextArea title;
};
