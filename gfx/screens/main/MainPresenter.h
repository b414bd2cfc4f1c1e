#pragma once
// The logic of the results screen of the QRT9 variant.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class MainView;

class MainPresenter : public kit::Presenter, public ModelListener {
public:
    explicit MainPresenter(MainView& v) : view(v) {}

protected:
    MainView& view;
};
