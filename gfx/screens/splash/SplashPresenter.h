#pragma once
// The logic of the splash screen.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class SplashView;

class SplashPresenter : public kit::Presenter, public ModelListener {
public:
    explicit SplashPresenter(SplashView& v) : view(v) {}

    // Names the product variant that `settings.hw_options` selects.
    void activate() override;

protected:
    SplashView& view;
};
