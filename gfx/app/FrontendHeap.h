#pragma once
// The fixed memory of the user interface: one partition each for the
// presenter, the view and the transition of the one screen that exists,
// sized at compile time for the largest class of each list, then the
// application and the Model. Its construction requests the splash screen,
// which the display layer builds before the first tick.
#include "app/FrontendApplication.h"
#include "kit/mvp/MVPApplication.h"
#include "kit/mvp/MVPHeap.h"
#include "kit/mvp/NoTransition.h"
#include "kit/mvp/Partition.h"
#include "model/Model.h"
#include "screens/diagnostics/diagnosticsPresenter.h"
#include "screens/diagnostics/diagnosticsView.h"
#include "screens/help/help_main_1Presenter.h"
#include "screens/help/help_main_1View.h"
#include "screens/limits/limitsPresenter.h"
#include "screens/limits/limitsView.h"
#include "screens/main/MainPresenter.h"
#include "screens/main/MainView.h"
#include "screens/settings/SettingsPresenter.h"
#include "screens/settings/SettingsView.h"
#include "screens/splash/SplashPresenter.h"
#include "screens/splash/SplashView.h"
#include "screens/standby/standbyPresenter.h"
#include "screens/standby/standbyView.h"
#include "screens/wrd6/WRD6Presenter.h"
#include "screens/wrd6/WRD6View.h"

class FrontendHeap : public kit::MVPHeap {
public:
    using PresenterPartition =
        kit::Partition<SplashPresenter, MainPresenter, WRD6Presenter, SettingsPresenter, limitsPresenter,
                       diagnosticsPresenter, standbyPresenter, help_main_1Presenter>;
    using ScreenPartition = kit::Partition<SplashView, MainView, WRD6View, SettingsView, limitsView, diagnosticsView,
                                           standbyView, help_main_1View>;
    using TransitionPartition = kit::Partition<kit::NoTransition>;

    // The program's one heap, created on the first call and destroyed at exit.
    static FrontendHeap& getInstance();

    // Creates the application and then the Model (which starts the simulated
    // device), and requests the splash screen.
    FrontendHeap();
    // Ends the screen that exists while the application and the Model still do.
    ~FrontendHeap() override;

    PresenterPartition presenters;
    ScreenPartition views;
    TransitionPartition transitions;
    FrontendApplication app;
    Model model;
};

template <class V, class P>
void FrontendApplicationBase::request_screen()
{
    transitionCallback = kit::Callback<FrontendApplicationBase>(this, &FrontendApplicationBase::build_screen<V, P>);
    requestScreenChange(transitionCallback);
}

template <class V, class P>
void FrontendApplicationBase::build_screen()
{
    kit::makeTransition<V, P, kit::NoTransition>(frontendHeap, &model);
}
