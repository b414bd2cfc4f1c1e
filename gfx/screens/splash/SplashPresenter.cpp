/*
 * Reads the settings and device state from the model and hands them to the splash view, on
 * activation and again at each clock change, caching nothing.
 */
#include "screens/splash/SplashPresenter.h"

#include "model/Model.h"
#include "screens/splash/SplashView.h"

void SplashPresenter::activate()
{
    update_calibration();
    view.show_variant_title((model->device_settings().hw_options & hw_wrd6) != 0);
}

void SplashPresenter::notify_clock_changed() { update_calibration(); }

void SplashPresenter::update_calibration()
{
    const DeviceSettings& s = model->device_settings();
    view.update_calibration(s.calibration_due, model->device_state().clock, s.utc_offset);
}
