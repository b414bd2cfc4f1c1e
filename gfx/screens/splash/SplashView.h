#pragma once
// The splash screen: the first screen after start-up and after a change of
// the product variant.
#include "screens/splash/SplashViewBase.h"

class SplashView : public SplashViewBase {
public:
    // Shows the title of the WRD6 variant, or else that of the QRT9, and
    // redraws both.
    void show_variant_title(bool wrd6);
};
