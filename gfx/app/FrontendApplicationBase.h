#pragma once
// The screen requests of the application: one per screen. A request only
// records the screen's build routine, replacing any earlier pending one; the
// screen changes between frames, in the fixed memory of the FrontendHeap,
// with its presenter bound to the Model before it is activated.
#include "kit/Callback.h"
#include "kit/mvp/MVPApplication.h"
#include "kit/mvp/NoTransition.h"
#include "ui/navigation.h"

class FrontendHeap;
class Model;

class FrontendApplicationBase : public kit::MVPApplication, public Navigation {
public:
    FrontendApplicationBase(Model& m, FrontendHeap& heap);

    void goto_splash_screen() override;
    void goto_main_screen() override;
    void goto_wrd6_screen() override;
    void goto_settings_screen() override;
    void goto_limits_screen() override;
    void goto_diagnostics_screen() override;
    void goto_standby_screen() override;
    void goto_help_screen() override;

    // The display layer asks for a first screen when none exists and none is
    // requested: the splash screen.
    void changeToStartScreen() override
    {
        if (!hasPendingScreenChange()) goto_splash_screen();
    }

    // Requests the screen of view class V and presenter class P, which must
    // fit the heap's partitions (defined in app/FrontendHeap.h).
    template <class V, class P>
    void request_screen();

protected:
    template <class V, class P>
    void build_screen();

    Model& model;
    FrontendHeap& frontendHeap;
    kit::Callback<FrontendApplicationBase> transitionCallback;
};
