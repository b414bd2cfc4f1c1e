/*
 * Changes screens in two stages: a request stores a build routine, and
 * handlePendingScreenTransition runs it later. tearDownCurrentScreen retires the old screen,
 * presenter and transition and empties their storage, while startScreen installs and starts the
 * new three. Ticks go to the application first and then to a transition that is not yet done.
 */
#include "kit/mvp/MVPApplication.h"

#include "kit/mvp/NoTransition.h"

namespace kit {

MVPApplication::~MVPApplication() = default;

void MVPApplication::requestScreenChange(GenericCallback<>& buildRoutine) {
    // A request made while a change is performed is discarded.
    if (changing_) return;
    // Only the address is kept, so the routine must outlive the wait. A later request replaces an
    // earlier one.
    pending_ = &buildRoutine;
}

void MVPApplication::handlePendingScreenTransition() {
    if (!pending_) return;
    GenericCallback<>* routine = pending_;
    changing_ = true;
    if (routine->isValid()) routine->execute();
    changing_ = false;
    pending_ = nullptr;
}

void MVPApplication::handleTickEvent() {
    Application::handleTickEvent();
    if (currentTransition_ && !currentTransition_->isDone()) currentTransition_->handleTickEvent();
}

void MVPApplication::tearDownCurrentScreen(MVPHeap& heap) {
    if (currentTransition_) currentTransition_->tearDown();
    if (Screen* s = getCurrentScreen()) s->tearDownScreen();
    if (currentPresenter_) currentPresenter_->deactivate();
    setCurrentScreen(nullptr);
    clearAllTimerWidgets();
    // Storage is cleared after the teardown calls above, which still use the objects in it.
    heap.screenStorage.clear();
    heap.presenterStorage.clear();
    heap.transitionStorage.clear();
    currentPresenter_ = nullptr;
    currentTransition_ = nullptr;
}

void MVPApplication::startScreen(Screen& view, Presenter& presenter, Transition& transition) {
    currentPresenter_ = &presenter;
    currentTransition_ = &transition;
    setCurrentScreen(&view);
    view.setupScreen();
    presenter.activate();
    transition.init();
}

void NoTransition::init() {
    if (Application* app = Application::getInstance()) app->invalidate();
}

}  // namespace kit
