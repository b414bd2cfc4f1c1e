#pragma once
// The splash screen: the first screen after start-up and after a change of
// the product variant. It names the variant, shows the calibration status
// (refreshed once per simulated second) and waits for the operator to
// continue to the results screen of the variant.
#include <cstdint>

#include "screens/splash/SplashViewBase.h"
#include "ui/calibration_days.h"

class SplashView : public SplashViewBase {
public:
    // Shows the title of the WRD6 variant, or else that of the QRT9, and
    // redraws both.
    void show_variant_title(bool wrd6);

    // The calibration status for the due date `due` (no_date: none), the
    // device clock `now` and the time-zone offset: the due date in local
    // time with the whole days until it, in green above 50 days, orange
    // from 50, red from 40 with the booking notice, blinking below 25; past
    // the due moment "OUT OF CALIBRATION" blinks with the expired notice.
    // Without a date only "UNCALIBRATED" shows.
    void update_calibration(int32_t due, int32_t now, int32_t utc_offset);

    // What the last update showed.
    const SplashCalibration& calibration() const { return shown_; }

protected:
    // Leads to the results screen of the variant.
    void continueClicked() override;

private:
    SplashCalibration shown_;
};
