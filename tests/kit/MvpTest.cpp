// Screen changes: the order of the steps, the last of several requests, a
// request during a change, timer widgets, and the fixed partitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/hal/HALHeadless.h"
#include "kit/mvp/MVPApplication.h"
#include "kit/mvp/MVPHeap.h"
#include "kit/mvp/NoTransition.h"
#include "kit/mvp/Partition.h"
#include "kit/mvp/Presenter.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"

namespace {

// Checks the order in which a screen change builds, binds, activates and destroys views and
// presenters, and that a partition holds one object at a time. The views, presenters and model
// append a line to the shared g_log, and the first test clears it, asks App for a change, runs one
// frame and compares the whole log. App's callbacks call makeTransition with the partitions in
// Heap, so a Heap must exist before the first frame: its constructor sets the pointer those
// callbacks dereference.
std::vector<std::string> g_log;

struct Model;

template <char N>
struct TestPresenter;

template <char N>
struct TestView : kit::View<TestPresenter<N>> {
    kit::Box ticking;
    TestView() { g_log.push_back(std::string("construct view ") + N); }
    ~TestView() override { g_log.push_back(std::string("destroy view ") + N); }
    // Defined below App, because it casts the running application to App and calls gotoB, which
    // needs the complete type.
    void setupScreen() override;
    void tearDownScreen() override { g_log.push_back(std::string("teardown view ") + N); }
    void handleTickEvent() override { g_log.push_back(std::string("tick view ") + N); }
    // The base class depends on N, so presenter_ is found only through this->.
    bool bound() const { return this->presenter_ != nullptr; }
};

struct ModelListener {
    virtual ~ModelListener() = default;
    virtual char id() const = 0;
    Model* model = nullptr;
    void bind(Model* m) { model = m; }
};

struct Model {
    ModelListener* listener = nullptr;
    // The log line calls the listener's virtual id(), so l must point to a live listener and
    // cannot be null.
    void bind(ModelListener* l) {
        listener = l;
        g_log.push_back(std::string("model bind ") + l->id());
    }
};

template <char N>
struct TestPresenter : kit::Presenter, ModelListener {
    TestView<N>& view;
    explicit TestPresenter(TestView<N>& v) : view(v) { g_log.push_back(std::string("construct presenter ") + N); }
    ~TestPresenter() override { g_log.push_back(std::string("destroy presenter ") + N); }
    char id() const override { return N; }
    void activate() override {
        // Logs "bound" only when all three links exist: this presenter knows the model, the model
        // points back to this presenter, and the view has its presenter. A link made after
        // activation would show up as "unbound".
        g_log.push_back(std::string("activate ") + N +
                        (model && model->listener == this && view.bound() ? " bound" : " unbound"));
    }
    void deactivate() override { g_log.push_back(std::string("deactivate ") + N); }
};

struct App;

struct Heap : kit::MVPHeap {
    using PresenterPartition = kit::Partition<TestPresenter<'A'>, TestPresenter<'B'>>;
    using ScreenPartition = kit::Partition<TestView<'A'>, TestView<'B'>>;
    using TransitionPartition = kit::Partition<kit::NoTransition>;
    PresenterPartition presenters;
    ScreenPartition screens;
    TransitionPartition transitions;
    Heap(App& app);
};

struct App : kit::MVPApplication {
    Heap* heap = nullptr;
    Model model;
    kit::Callback<App> toA{this, &App::buildA};
    kit::Callback<App> toB{this, &App::buildB};
    void gotoA() { requestScreenChange(toA); }
    void gotoB() { requestScreenChange(toB); }
    void buildA() { kit::makeTransition<TestView<'A'>, TestPresenter<'A'>, kit::NoTransition>(*heap, &model); }
    void buildB() { kit::makeTransition<TestView<'B'>, TestPresenter<'B'>, kit::NoTransition>(*heap, &model); }
};

Heap::Heap(App& app) : kit::MVPHeap(presenters, screens, transitions, app) { app.heap = this; }

template <char N>
void TestView<N>::setupScreen() {
    g_log.push_back(std::string("setup view ") + N);
    // Done at each setup, so the count would grow to 2 on the second change if the old
    // registration survived.
    kit::Application::getInstance()->registerTimerWidget(ticking);
    // A request during the change is discarded.
    static_cast<App*>(kit::Application::getInstance())->gotoB();
}

}  // namespace

TEST(MVP, ScreenChangeRunsItsStepsInOrder) {
    g_log.clear();
    kit::HALHeadless hal(16, 16);
    App app;
    Heap heap(app);
    hal.setApplication(app);
    app.gotoA();
    EXPECT_TRUE(g_log.empty()) << "a request only records the change";
    hal.runFrames(1);  // the first screen is built before the first tick
    EXPECT_EQ(g_log, (std::vector<std::string>{"construct view A", "construct presenter A", "model bind A",
                                               "setup view A", "activate A bound", "tick view A"}));
    EXPECT_FALSE(app.hasPendingScreenChange()) << "the request made during the change was discarded";
    EXPECT_EQ(app.timerWidgetCount(), 1);
    // The new screen's first frame redraws the whole display.
    EXPECT_EQ(hal.lastDrawnRegion().area(), 16 * 16);

    // Now a screen is already active, so the frame first ticks it and then changes. Nothing of B
    // appears in the log, and going from A to A still destroys and rebuilds everything.
    g_log.clear();
    app.gotoB();
    app.gotoA();  // only the last request counts
    hal.runFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"tick view A", "teardown view A", "deactivate A", "destroy view A",
                                               "destroy presenter A", "construct view A", "construct presenter A",
                                               "model bind A", "setup view A", "activate A bound"}));
    EXPECT_EQ(app.timerWidgetCount(), 1) << "the old screen's timer widgets were cleared";
    // ModelListener is the second base of the presenter and may lie at another address, so the
    // pointer goes down to the concrete type first and then up to the listener.
    EXPECT_EQ(app.model.listener,
              static_cast<ModelListener*>(static_cast<TestPresenter<'A'>*>(app.getCurrentPresenter())));
}

TEST(MVP, PartitionHoldsOneObjectSizedForTheLargest) {
    struct Small {
        int* counter;
        explicit Small(int* c) : counter(c) { ++*counter; }
        ~Small() { --*counter; }
    };
    struct Large {
        char bytes[100];
    };
    kit::Partition<Small, Large> p;
    static_assert(kit::Partition<Small, Large>::SIZE >= sizeof(Large));
    int alive = 0;
    p.construct<Small>(&alive);
    // The counter goes 1, 0, 1. If the old object were left undestroyed, it would reach 2.
    p.construct<Small>(&alive);  // the first is destroyed before the second is built
    EXPECT_EQ(alive, 1);
    p.clear();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(p.isEmpty());
    // Through the abstract interface, an object that does not fit is refused.
    kit::AbstractPartition& abstract = p;
    struct Huge {
        char bytes[1000];
    };
    // The death test runs the call in a child process, so the abort does not end the test program,
    // and the message must match the given text.
    EXPECT_DEATH(abstract.construct<Huge>(), "cannot be placed");
}
