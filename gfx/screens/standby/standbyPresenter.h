#pragma once
// The logic of the standby screen.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class standbyView;

class standbyPresenter : public kit::Presenter, public ModelListener {
public:
    explicit standbyPresenter(standbyView& v) : view(v) {}

protected:
    standbyView& view;
};
