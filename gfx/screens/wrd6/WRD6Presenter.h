#pragma once
// The logic of the results screen of the WRD6 variant.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class WRD6View;

class WRD6Presenter : public kit::Presenter, public ModelListener {
public:
    explicit WRD6Presenter(WRD6View& v) : view(v) {}

protected:
    WRD6View& view;
};
