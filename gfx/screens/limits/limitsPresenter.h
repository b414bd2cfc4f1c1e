#pragma once
// The logic of the contamination limits screen.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class limitsView;

class limitsPresenter : public kit::Presenter, public ModelListener {
public:
    explicit limitsPresenter(limitsView& v) : view(v) {}

protected:
    limitsView& view;
};
