#pragma once
// The splash screen: the first screen after start-up and after a change of
// the product variant. It names the variant, counts the calibration notice
// down once per simulated second and waits for the operator to continue to
// the results screen of the variant.
#include <cstdint>

#include "screens/splash/SplashViewBase.h"

class SplashView : public SplashViewBase {
public:
    static constexpr int32_t countdown_start = 60;

    // Shows the title of the WRD6 variant, or else that of the QRT9, and
    // redraws both.
    void show_variant_title(bool wrd6);

    // The calibration status for the due date `due` (no_date: none), the
    // device clock `now` and the time-zone offset: counts the notice down by
    // one and shows the due date with the count, in green above 50, orange
    // from 50, red from 40 with the booking notice, blinking below 25;
    // below 0 "OUT OF CALIBRATION" blinks with the expired notice. Without a
    // date only "UNCALIBRATED" shows.
    void update_calibration(int32_t due, int32_t now, int32_t utc_offset);

    int32_t countdown() const { return countdown_; }
    bool expired() const { return expired_; }
    bool due_soon() const { return dueSoon_; }

protected:
    // Leads to the results screen of the variant.
    void continueClicked() override;

private:
    int32_t countdown_ = countdown_start;
    bool expired_ = false;
    bool dueSoon_ = false;
};
