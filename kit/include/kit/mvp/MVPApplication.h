#pragma once
// An application whose screens are view/presenter pairs built in an MVPHeap.
// A screen change is requested by handing over a build routine; it is
// performed between frames (never inside an event or tick handler):
//   1. tear down the transition, the view (tearDownScreen), the presenter
//      (deactivate); destroy the view, then the presenter; clear the timer widgets;
//   2. construct the transition, the view, the presenter (given the view);
//   3. bind the model's listener to the presenter, the presenter to the model,
//      the view to the presenter;
//   4. the view's setupScreen, then the presenter's activate;
//   5. start the transition, which redraws the whole display.
// Only the last of several requests before a change takes effect; a request
// made while a change is performed is discarded.
#include <type_traits>
#include <utility>

#include "kit/Application.h"
#include "kit/Callback.h"
#include "kit/mvp/MVPHeap.h"
#include "kit/mvp/Presenter.h"
#include "kit/mvp/Transition.h"

namespace kit {

class MVPApplication : public Application {
public:
    ~MVPApplication() override;

    // Records the build routine of the next screen, replacing an earlier pending one.
    void requestScreenChange(GenericCallback<>& buildRoutine);
    bool hasPendingScreenChange() const { return pending_ != nullptr; }
    bool isChangingScreen() const { return changing_; }
    void handlePendingScreenTransition() override;
    // Without a pending request, nothing: the heap's construction requests the first screen.
    void changeToStartScreen() override {}
    // The base tick also ticks the running transition.
    void handleTickEvent() override;

    Presenter* getCurrentPresenter() const { return currentPresenter_; }
    Transition* getCurrentTransition() const { return currentTransition_; }

    // Step 1 of a change: ends the current screen and empties the partitions.
    void tearDownCurrentScreen(MVPHeap& heap);
    // Steps 4 and 5: activates the constructed and bound screen.
    void startScreen(Screen& view, Presenter& presenter, Transition& transition);

private:
    GenericCallback<>* pending_ = nullptr;
    bool changing_ = false;
    Presenter* currentPresenter_ = nullptr;
    Transition* currentTransition_ = nullptr;
};

// Constructs a T in the partition; when the heap names the concrete partition
// types (PresenterPartition, ScreenPartition, TransitionPartition), the size is
// checked at compile time.
template <class Concrete, class T, class... Args>
T& constructIn(AbstractPartition& part, Args&&... args) {
    if constexpr (std::is_void_v<Concrete>) {
        return part.construct<T>(std::forward<Args>(args)...);
    } else {
        return static_cast<Concrete&>(part).template construct<T>(std::forward<Args>(args)...);
    }
}

template <class H>
struct HeapPartitions {
    using Presenters = void;
    using Screens = void;
    using Transitions = void;
};
template <class H>
requires requires {
    typename H::PresenterPartition;
    typename H::ScreenPartition;
    typename H::TransitionPartition;
}
struct HeapPartitions<H> {
    using Presenters = typename H::PresenterPartition;
    using Screens = typename H::ScreenPartition;
    using Transitions = typename H::TransitionPartition;
};

// The build routine of a screen: performs the steps above with the view class
// V, the presenter class P (constructed with a V&), the transition class T.
// With a model (not null), `model->bind(&presenter)` and `presenter.bind(model)`
// do the binding of step 3.
template <class V, class P, class T, class Heap, class M = void>
P& makeTransition(Heap& heap, M* model = nullptr) {
    using Parts = HeapPartitions<Heap>;
    MVPApplication& app = heap.frontendApplication;
    app.tearDownCurrentScreen(heap);
    T& transition = constructIn<typename Parts::Transitions, T>(heap.transitionStorage);
    V& view = constructIn<typename Parts::Screens, V>(heap.screenStorage);
    P& presenter = constructIn<typename Parts::Presenters, P>(heap.presenterStorage, view);
    if constexpr (!std::is_void_v<M>) {
        if (model) {
            model->bind(&presenter);
            presenter.bind(model);
        }
    }
    view.bind(presenter);
    app.startScreen(view, presenter, transition);
    return presenter;
}

}  // namespace kit
