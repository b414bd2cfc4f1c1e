#pragma once
// The logic of the quick-start help screen.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class help_main_1View;

class help_main_1Presenter : public kit::Presenter, public ModelListener {
public:
    explicit help_main_1Presenter(help_main_1View& v) : view(v) {}

protected:
    help_main_1View& view;
};
