#pragma once
// The logic of the settings screen.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class SettingsView;

class SettingsPresenter : public kit::Presenter, public ModelListener {
public:
    explicit SettingsPresenter(SettingsView& v) : view(v) {}

protected:
    SettingsView& view;
};
