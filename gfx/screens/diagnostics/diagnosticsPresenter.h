#pragma once
// The logic of the system diagnostics screen.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class diagnosticsView;

class diagnosticsPresenter : public kit::Presenter, public ModelListener {
public:
    explicit diagnosticsPresenter(diagnosticsView& v) : view(v) {}

protected:
    diagnosticsView& view;
};
