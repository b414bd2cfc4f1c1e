/*
 * Turns each navigation call into a request for a fixed pair of view and presenter. The template
 * bodies come from app/FrontendHeap.h, so these instantiations are made here, where that header is
 * included. The Model and the heap are held by reference and must outlive the application.
 */
#include "app/FrontendApplicationBase.h"

#include "app/FrontendHeap.h"

FrontendApplicationBase::FrontendApplicationBase(Model& m, FrontendHeap& heap) : model(m), frontendHeap(heap) {}

void FrontendApplicationBase::goto_splash_screen() { request_screen<SplashView, SplashPresenter>(); }
void FrontendApplicationBase::goto_main_screen() { request_screen<MainView, MainPresenter>(); }
void FrontendApplicationBase::goto_wrd6_screen() { request_screen<WRD6View, WRD6Presenter>(); }
void FrontendApplicationBase::goto_settings_screen() { request_screen<SettingsView, SettingsPresenter>(); }
void FrontendApplicationBase::goto_limits_screen() { request_screen<limitsView, limitsPresenter>(); }
void FrontendApplicationBase::goto_diagnostics_screen() { request_screen<diagnosticsView, diagnosticsPresenter>(); }
void FrontendApplicationBase::goto_standby_screen() { request_screen<standbyView, standbyPresenter>(); }
void FrontendApplicationBase::goto_help_screen() { request_screen<help_main_1View, help_main_1Presenter>(); }
