#pragma once
// The logic of the splash screen.
#include "kit/mvp/Presenter.h"
#include "model/ModelListener.h"

class SplashView;

class SplashPresenter : public kit::Presenter, public ModelListener {
public:
    explicit SplashPresenter(SplashView& v) : view(v) {}

    // Shows the calibration status and names the product variant that
    // `settings.hw_options` selects.
    void activate() override;
    // Once per simulated second: the calibration status again.
    void notify_clock_changed() override;

protected:
    void update_calibration();

    SplashView& view;
};
