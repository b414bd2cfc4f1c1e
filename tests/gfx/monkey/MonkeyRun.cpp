#include "MonkeyRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <vector>
#include <memory>
#include <typeinfo>

#include "AppRun.h"
#include "FindNamed.h"
#include "HeapInUse.h"
#include "MonkeyHistoryCheck.h"
#include "MonkeyPosition.h"
#include "MonkeyRandom.h"
#include "app/InstrumentScriptCommands.h"
#include "wifi/ReplyQueue.h"
#include "kit/Container.h"
#include "kit/widgets/AbstractButton.h"
#include "kit/widgets/TextArea.h"
#include "panel/ControlPanel.h"
#include "texts/TextIds.h"
#include "model/SimulatedDevice.h"
#include "sim/InstrumentQuantities.h"
#include "sim/StoredValues.h"
#include "widgets/CustomKeyboard.h"

namespace {

constexpr const char* event_names[monkey_event_count] = {
    "tap",      "widget tap", "menu tap", "start tap", "long press",   "drag",      "swipe",
    "key code", "typed text", "edit key", "wait",      "set quantity", "erase log", "control panel",
};
// Weights of the event kinds, in the order of MonkeyEvent.
constexpr int event_weights[monkey_event_count] = {20, 26, 10, 4, 4, 8, 8, 4, 8, 4, 4, 3, 1, 3};

// In the order of the start options' screen names.
constexpr const char* screen_names[monkey_screen_count] = {"splash", "main",        "wrd6",    "settings",
                                                           "limits", "diagnostics", "standby", "help"};
// draw_command_line() picks an index from 0 to 7, so a change in the number of codes must be made
// there too.
constexpr const char* language_codes[] = {"en", "it", "fr", "de", "cn", "pt", "es", "ru"};

// The area in which touches are drawn and to which widgets are clipped.
constexpr int16_t display_width = 1024;
constexpr int16_t display_height = 600;
// More drawables than any screen builds: a walk that counts past it has met a cycle.
constexpr int max_tree_size = 20000;

// The time of day of the running program. It is a global because the clock is handed over as a
// plain function without context. run_segment() sets it before the start, and it stands still for
// the whole segment.
int32_t monkey_now = 0;
int32_t monkey_time_of_day() { return monkey_now; }

// Maps the shown screen to its index in screen_names and in the per-screen figures. The typeid
// comparison wants the exact class, so a class derived from one of these views gives -1, which
// after_tick() treats as a failure.
int screen_index(const kit::Screen* screen)
{
    // typeid on a dereferenced null pointer would throw.
    if (!screen) return -1;
    const std::type_info& t = typeid(*screen);
    if (t == typeid(SplashView)) return 0;
    if (t == typeid(MainView)) return 1;
    if (t == typeid(WRD6View)) return 2;
    if (t == typeid(SettingsView)) return 3;
    if (t == typeid(limitsView)) return 4;
    if (t == typeid(diagnosticsView)) return 5;
    if (t == typeid(standbyView)) return 6;
    if (t == typeid(help_main_1View)) return 7;
    return -1;
}

// Climbs the parent links from inner. A drawable counts as inside itself, and a null on either
// side gives false.
bool is_inside(const kit::Drawable* inner, const kit::Drawable* outer)
{
    for (const kit::Drawable* d = inner; d; d = d->getParent()) {
        if (d == outer) return true;
    }
    return false;
}

// A touchable drawable that is shown, and the part of it that the display
// shows (its rectangle clipped by every parent), in display coordinates.
struct Touchable {
    // Borrowed from the widget tree. The lists are built and used between two frames, because a
    // frame may change the screen.
    kit::Drawable* drawable;
    // Not empty: collect_touchables() drops what is clipped away completely, so a point can always
    // be drawn from it.
    kit::Rect area;
};

// Walks the tree depth first and lists parents before their children. Rectangles are relative to
// the parent, so the origin is handed down: a child at (10, 20) in a parent at (100, 50) lies at
// (110, 70). An invisible or fully clipped drawable ends the walk for its whole subtree. The
// visible part becomes the children's clip, so areas can only shrink on the way down.
void collect_touchables(kit::Drawable& d, int16_t origin_x, int16_t origin_y, const kit::Rect& clip,
                        std::vector<Touchable>& out)
{
    if (!d.isVisible()) return;
    const kit::Rect absolute = d.getRect().translated(origin_x, origin_y);
    const kit::Rect shown = absolute & clip;
    if (shown.isEmpty()) return;
    if (d.isTouchable()) out.push_back({&d, shown});
    if (auto* c = dynamic_cast<kit::Container*>(&d)) {
        for (kit::Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
            collect_touchables(*child, absolute.x, absolute.y, shown, out);
        }
    }
}

// One seed's run: segments, each a fresh start of the program.
class Monkey {
public:
    // Keeps references to both arguments, so they have to outlive the run.
    Monkey(const MonkeyOptions& options, MonkeyFigures& figures)
        : options_(options), figures_(figures), random_(options.seed)
    {}

    // Runs segments until the tick budget is used up or a check fails. Lengths lie between half
    // and one and a half times the mean: a mean of 1000 gives 500 to 1500, with the last segment
    // cut to what is left.
    void run()
    {
        MonkeyPosition& position = monkey_position();
        // The position is shared by the process, so values left by an earlier seed are cleared
        // first.
        position = MonkeyPosition{};
        position.seed = options_.seed;
        position.ticks_per_seed = options_.ticks;
        shuffle_start_screens();
        while (figures_.ticks < options_.ticks && figures_.failures.empty()) {
            // With a mean of at least 2, mean / 2 is at least 1. A segment of length 0 would run
            // no tick and the loop would not advance.
            const long mean = std::max(2L, options_.mean_segment_ticks);
            const long length = std::min(options_.ticks - figures_.ticks, long(random_.range(mean / 2, mean * 3 / 2)));
            run_segment(length);
            check_between_segments();
        }
    }

private:
    // --- segments -----------------------------------------------------------

    // Nine starts (eight screens and none given) in a seed-drawn order, so
    // that every nine segments start once on each.
    void shuffle_start_screens()
    {
        // Stores -1 to 7, where -1 means that no --screen option is given.
        for (int i = 0; i <= monkey_screen_count; ++i) start_order_[i] = i - 1;
        // A Fisher-Yates shuffle: the slot i is swapped with a drawn slot from 0 to i, itself
        // included.
        for (int i = monkey_screen_count; i > 0; --i) std::swap(start_order_[i], start_order_[random_.range(0, i)]);
    }

    // The command line of the segment's start, drawn from the seed.
    std::vector<std::string> draw_command_line()
    {
        std::vector<std::string> args{"screen-emulator"};
        // The order is drawn once per seed and then repeats: segment 9 starts like segment 0.
        const int screen = start_order_[figures_.segments % (monkey_screen_count + 1)];
        if (screen >= 0) args.insert(args.end(), {"--screen", screen_names[screen]});
        if (random_.chance(80)) args.insert(args.end(), {"--language", language_codes[random_.range(0, 7)]});
        if (random_.chance(75)) args.insert(args.end(), {"--variant", random_.chance(50) ? "wrd6" : "qrt9"});
        if (random_.chance(35)) args.push_back("--diagnostics");
        return args;
    }

    void run_segment(long length)
    {
        const std::vector<std::string> args = draw_command_line();
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::string start_text;
        for (std::size_t i = 1; i < args.size(); ++i) start_text += (i > 1 ? " " : "") + args[i];
        if (start_text.empty()) start_text = "no options";

        MonkeyPosition& position = monkey_position();
        position.segment = figures_.segments;
        std::snprintf(position.start, sizeof position.start, "%s", start_text.c_str());
        ++figures_.segments;

        StartOptions start;
        std::vector<const char*> rest;
        std::string error;
        if (!parse_start_options(int(argv.size()), argv.data(), start, rest, error) || rest.size() != 1) {
            fail("the start options were not taken: " + error);
            return;
        }

        // A fresh program started with these options, the time of day drawn
        // from the seed.
        monkey_now = int32_t(1500000000 + random_.range(0, 500000000));
        AppStart app_start;
        app_start.options = start;
        app_start.clock = monkey_time_of_day;
        run_ = std::make_unique<AppRun>(app_start);
        run_->hal.setVSyncInterval(16.6667f);
        run_->hal.resetAccumulatedFrameTime();
        // The control panel, as the window builds it (its surface belongs to
        // the segment's start-up memory).
        panel_ = std::make_unique<ControlPanel>();

        segment_left_ = length;
        segment_first_tick_ = true;
        previous_screen_ = -1;
        previous_activity_ = state.activity;
        previous_history_ = result_history.size();
        erase_armed_ = false;
        segment_cycles_completed_ = 0;
        segment_results_added_ = 0;
        segment_heap_baseline_set_ = false;
        // The first tick is a checkpoint: it sets the segment's heap level.
        ticks_since_checkpoint_ = options_.checkpoint_ticks - 1;

        while (segment_left_ > 0 && !failed()) next_event();

        panel_.reset();
        run_.reset();
    }

    // Between segments only the program's own start-up memory and the
    // history's storage are held; the first segment sets the level.
    void check_between_segments()
    {
        if (failed()) return;
        const std::size_t beyond = beyond_history(heap_bytes_in_use());
        if (!between_baseline_set_) {
            between_baseline_ = beyond;
            between_baseline_set_ = true;
            return;
        }
        // Adds the limit instead of subtracting the baseline, because an unsigned difference would
        // wrap when the heap is now smaller. The subtraction in the message is reached only when
        // beyond is larger.
        if (beyond > between_baseline_ + options_.heap_growth_limit) {
            fail("between segments the heap holds " + std::to_string(beyond - between_baseline_) +
                 " bytes more than after the first segment (limit " + std::to_string(options_.heap_growth_limit) + ")");
        }
    }

    // --- ticks and checks ---------------------------------------------------

    bool failed() const { return !figures_.failures.empty(); }

    // Keeps the first failure and ignores later ones, which may just follow from it. From then on
    // frame() returns false, which ends the running event, the segment and the run.
    void fail(const std::string& what)
    {
        if (failed()) return;
        figures_.failures.push_back(describe_position(monkey_position()) + ": " + what);
    }

    // One frame (one application tick). False when the segment is over and
    // the event must stop.
    bool frame()
    {
        // The last tick of a segment still returns true; the next call is the one that is refused.
        // Events therefore stop at whatever point they have reached.
        if (segment_left_ <= 0 || failed()) return false;
        run_->hal.runFrame();
        --segment_left_;
        ++figures_.ticks;
        // Counted after the frame and before the checks: a failed check names the tick just
        // finished, while a crash inside runFrame() shows the number of ticks completed before it.
        ++monkey_position().tick;
        after_tick();
        return !failed();
    }

    // Stops early when the segment ends or a check fails; the result tells the event whether to go
    // on.
    bool frames(long n)
    {
        for (long i = 0; i < n; ++i) {
            if (!frame()) return false;
        }
        return true;
    }

    void after_tick()
    {
        FrontendApplication& app = run_->app();
        const int screen = screen_index(app.getCurrentScreen());
        if (screen < 0) {
            fail("no screen of the application is shown");
            return;
        }
        ++figures_.ticks_on_screen[screen];
        if (segment_first_tick_) {
            ++figures_.segment_starts[screen];
            segment_first_tick_ = false;
        } else if (screen != previous_screen_) {
            ++figures_.arrivals[screen];
        }
        previous_screen_ = screen;

        const std::size_t queued = pending_replies().size();
        figures_.max_reply_queue = std::max(figures_.max_reply_queue, queued);
        if (queued > options_.max_reply_queue) {
            fail("the reply queue holds " + std::to_string(queued) + " replies (limit " +
                 std::to_string(options_.max_reply_queue) + ")");
            return;
        }

        if (state.activity == activity_sampling && previous_activity_ != activity_sampling) ++figures_.cycles_started;
        const bool completed = state.activity == activity_emptying && previous_activity_ != activity_emptying;
        if (completed) {
            ++figures_.cycles_completed;
            ++segment_cycles_completed_;
        }
        previous_activity_ = state.activity;

        // The tick after a press on YES of the erase question that the dialog
        // took as its answer: the press was there before this tick and the
        // dialog has closed.
        const bool erase_confirmed = erase_armed_ && erase_dialog_closed();
        erase_armed_ = erase_yes_pressed();
        const std::size_t history = result_history.size();
        const std::string fault =
            history_step_fault({previous_history_, history, erase_confirmed, completed ? 1u : 0u});
        if (!fault.empty()) {
            fail(fault);
            return;
        }
        if (erase_confirmed) {
            ++figures_.erases;
            previous_history_ = 0;
        }
        figures_.results_added += long(history - previous_history_);
        segment_results_added_ += long(history - previous_history_);
        previous_history_ = history;
        figures_.max_history = std::max(figures_.max_history, history);
        if (options_.after_tick) options_.after_tick(figures_.ticks);

        if (++ticks_since_checkpoint_ >= options_.checkpoint_ticks) checkpoint();
    }

    std::size_t beyond_history(std::size_t heap) const
    {
        // Uses the capacity, since storage is reserved in larger steps than results are added.
        // Without taking it off, a growing history would look like a leak.
        const std::size_t history = result_history.capacity() * sizeof(MeasurementResult);
        // Avoids an unsigned wrap if the history's storage should exceed the measured heap.
        return heap > history ? heap - history : 0;
    }

    // Heap, measuring and widget-tree checks.
    void checkpoint()
    {
        ticks_since_checkpoint_ = 0;

        const std::size_t heap = heap_bytes_in_use();
        const std::size_t beyond = beyond_history(heap);
        figures_.peak_heap_bytes = std::max(figures_.peak_heap_bytes, heap);
        figures_.peak_heap_beyond_history_bytes = std::max(figures_.peak_heap_beyond_history_bytes, beyond);
        if (!segment_heap_baseline_set_) {
            segment_heap_baseline_ = beyond;
            segment_heap_baseline_set_ = true;
        }
        const std::size_t growth = beyond > segment_heap_baseline_ ? beyond - segment_heap_baseline_ : 0;
        figures_.max_heap_growth_bytes = std::max(figures_.max_heap_growth_bytes, growth);
        if (growth > options_.heap_growth_limit) {
            fail("the heap beyond the result history grew by " + std::to_string(growth) +
                 " bytes in this segment (limit " + std::to_string(options_.heap_growth_limit) + ")");
            return;
        }

        if (segment_results_added_ != segment_cycles_completed_) {
            fail(std::to_string(segment_cycles_completed_) + " measuring cycles ended but " +
                 std::to_string(segment_results_added_) + " results were added to the history");
            return;
        }

        check_tree();
        check_quantities();
    }

    // Whatever set them (start, set commands, the panel, the simulation),
    // the instrument's quantities read back as values the table accepts, and
    // the records would load again from a state file.
    void check_quantities()
    {
        std::string refused;
        if (!check_stored_values(settings, result_history, refused)) {
            fail("a state file of the records now would be refused: " + refused);
            return;
        }
        for (const QuantityInfo& q : instrument_quantities()) {
            if (failed()) return;
            const QuantityText value = ::quantity_value(q.id);
            QuantitySetting back;
            std::string why;
            if (!parse_quantity(q.name, value.view(), back, why)) {
                fail("the quantity " + std::string(q.name) + " reads back as '" + value.text +
                     "', which the table refuses: " + why);
            }
        }
    }

    // Checks how the program is wired: the Model must report to the shown screen's presenter, the
    // widget tree must be consistent, and typed text must have a keyboard to go with it.
    // after_tick() has already made sure that a screen is shown.
    void check_tree()
    {
        FrontendApplication& app = run_->app();
        // Casts across from the presenter to the listener interface; null means that the presenter
        // can't receive the Model's notifications at all.
        auto* listener = dynamic_cast<ModelListener*>(app.getCurrentPresenter());
        if (!listener || Model::instance() != &run_->model() || run_->model().listener() != listener) {
            fail("the Model does not report to the presenter of the shown screen");
            return;
        }
        kit::Container& root = app.getCurrentScreen()->getRootContainer();
        int count = 0;
        const CustomKeyboard* shown_keyboard = nullptr;
        // On false the walk has already recorded its failure.
        if (!walk_tree(root, count, shown_keyboard)) return;
        if (app.getTextInputListener() && !shown_keyboard) {
            fail("typed text goes to a listener while no keyboard is shown");
        }
    }

    // Parent links and size of the tree; finds a shown keyboard.
    bool walk_tree(const kit::Drawable& d, int& count, const CustomKeyboard*& shown_keyboard)
    {
        // The count runs over the whole tree and not per level, so it also ends the recursion when
        // children or siblings form a loop.
        if (++count > max_tree_size) {
            fail("the widget tree has more than " + std::to_string(max_tree_size) + " drawables (a cycle?)");
            return false;
        }
        // With several keyboards shown the last one stays; the caller only asks whether there is
        // one.
        if (const auto* keyboard = dynamic_cast<const CustomKeyboard*>(&d); keyboard && keyboard->isShown()) {
            shown_keyboard = keyboard;
        }
        if (const auto* c = dynamic_cast<const kit::Container*>(&d)) {
            for (const kit::Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
                // Tested before going down. is_inside() climbs these same links, so a wrong parent
                // would mislead the touch selection as well.
                if (child->getParent() != c) {
                    fail(std::string("the drawable '") + child->getName() + "' in '" + c->getName() +
                         "' names another parent");
                    return false;
                }
                if (!walk_tree(*child, count, shown_keyboard)) return false;
            }
        }
        return true;
    }

    // The erase question of the settings screen, when it is shown.
    const Dialog_Yes_No* erase_question() const
    {
        auto* view = dynamic_cast<SettingsView*>(run_->app().getCurrentScreen());
        if (!view || !view->yes_no_dialog().isVisible()) return nullptr;
        const auto* message = dynamic_cast<const kit::TextArea*>(find_named(view->yes_no_dialog(), "message"));
        if (!message || message->getTypedText().getId() != TextId::erase_log_question) return nullptr;
        return &view->yes_no_dialog();
    }

    bool erase_question_shown() const { return erase_question() != nullptr; }

    // The settings screen is still there and its question has closed.
    bool erase_dialog_closed() const
    {
        auto* view = dynamic_cast<SettingsView*>(run_->app().getCurrentScreen());
        return view && !view->yes_no_dialog().isVisible();
    }

    // A finger holds YES of the erase question: its release answers it.
    bool erase_yes_pressed() const
    {
        const Dialog_Yes_No* dialog = erase_question();
        if (!dialog) return false;
        const auto* yes = dynamic_cast<const kit::AbstractButton*>(find_named(*dialog, "yesButton"));
        return yes && yes->getPressedState();
    }

    // --- events -------------------------------------------------------------

    MonkeyEvent draw_event()
    {
        // Draws in proportion to the weights, whose sum here is 103. A pick of 50 passes "tap" (50
        // - 20 = 30) and "widget tap" (30 - 26 = 4), and 4 is below 10, so it becomes a "menu
        // tap".
        int total = 0;
        for (int w : event_weights) total += w;
        int pick = int(random_.range(0, total - 1));
        for (int i = 0; i < monkey_event_count; ++i) {
            if (pick < event_weights[i]) return MonkeyEvent(i);
            pick -= event_weights[i];
        }
        // Not reached, because pick is below the sum of the weights.
        return MonkeyEvent::wait;
    }

    void next_event()
    {
        const MonkeyEvent event = draw_event();
        ++figures_.events[int(event)];
        switch (event) {
        case MonkeyEvent::tap: tap(random_point()); break;
        case MonkeyEvent::widget_tap: tap(widget_point(nullptr, nullptr)); break;
        case MonkeyEvent::menu_tap: menu_tap(); break;
        case MonkeyEvent::start_tap: start_tap(); break;
        case MonkeyEvent::press_hold: press_hold(); break;
        case MonkeyEvent::drag: drag(false); break;
        case MonkeyEvent::swipe: drag(true); break;
        case MonkeyEvent::key: key_code(); break;
        case MonkeyEvent::text: typed_text(); break;
        case MonkeyEvent::edit_key: edit_key(); break;
        case MonkeyEvent::wait: wait(); break;
        case MonkeyEvent::set_quantity: set_quantity(); break;
        case MonkeyEvent::erase_log: erase_log(); break;
        case MonkeyEvent::panel: panel_change(); break;
        case MonkeyEvent::count: break;
        }
    }

    struct Point {
        int16_t x, y;
    };

    Point random_point()
    {
        // Values in braces are evaluated from left to right, so x is drawn before y with every
        // compiler and the seed replays the same point.
        return {int16_t(random_.range(0, display_width - 1)), int16_t(random_.range(0, display_height - 1))};
    }

    // The right and bottom edges are exclusive: with x = 100 and right() = 150 the draw is from
    // 100 to 149.
    Point point_in(const kit::Rect& r)
    {
        return {int16_t(random_.range(r.x, r.right() - 1)), int16_t(random_.range(r.y, r.bottom() - 1))};
    }

    // The touchable widgets that a touch can reach now, optionally only those
    // inside the drawable named `inside` or named `named`, or that take drags.
    std::vector<Touchable> reachable(const char* inside, const char* named, bool dragging_only)
    {
        kit::Screen* screen = run_->app().getCurrentScreen();
        if (!screen) return {};  // before the first frame
        kit::Container& root = screen->getRootContainer();
        std::vector<Touchable> all;
        collect_touchables(root, 0, 0, kit::Rect(0, 0, display_width, display_height), all);
        const kit::Drawable* within = inside ? find_named(root, inside) : nullptr;
        // A name that isn't on this screen gives an empty list; a null name means no restriction.
        if (inside && !within) return {};
        std::vector<Touchable> out;
        for (const Touchable& t : all) {
            if (within && !is_inside(t.drawable, within)) continue;
            if (named && std::strcmp(t.drawable->getName(), named) != 0) continue;
            if (dragging_only && !t.drawable->acceptsDrag()) continue;
            // Not hidden behind another widget (an overlay's shade, say).
            const Point centre{int16_t(t.area.x + t.area.width / 2), int16_t(t.area.y + t.area.height / 2)};
            // Asks the screen itself who would get a touch at the centre of the visible part. It
            // counts as reachable if the answer is the widget, something inside it, or a parent
            // that takes the touch for it. A widget covered at its centre is left out even if an
            // edge is free.
            const kit::Drawable* target = root.findTouchTarget(centre.x, centre.y);
            if (!target || !(is_inside(target, t.drawable) || is_inside(t.drawable, target))) continue;
            out.push_back(t);
        }
        return out;
    }

    // A point on a reachable widget of the kind asked for; a random point
    // when there is none.
    Point widget_point(const char* inside, const char* named)
    {
        const std::vector<Touchable> candidates = reachable(inside, named, false);
        // Keeps the event useful on screens without a match: it still touches somewhere and uses
        // up ticks.
        if (candidates.empty()) return random_point();
        return point_in(candidates[std::size_t(random_.range(0, long(candidates.size()) - 1))].area);
    }

    // Press and release are separated by at least one frame, so the program sees them in different
    // ticks. If the segment ends in between, the release is left out; the program is destroyed
    // right after that anyway.
    void tap(Point p)
    {
        run_->hal.queueTouchDown(p.x, p.y);
        if (!frame()) return;
        // Now and then the finger rests a little before it lifts.
        if (random_.chance(30) && !frames(random_.range(1, 4))) return;
        run_->hal.queueTouchUp();
        frame();
    }

    // A button of the side menu: half of the time the one that leads to the
    // screen shown least so far, so that screens behind a mode (diagnostics)
    // get their share.
    void menu_tap()
    {
        const std::vector<Touchable> buttons = reachable("sideMenu", nullptr, false);
        if (buttons.empty()) {
            tap(random_point());
            return;
        }
        // Points into buttons, which isn't changed again. This random choice stands if the search
        // below finds no button with a known target.
        const Touchable* chosen = &buttons[std::size_t(random_.range(0, long(buttons.size()) - 1))];
        if (random_.chance(50)) {
            // -1 means that no candidate was found yet. On equal ticks the earlier button stays:
            // with 900, 40 and 40 the second one is chosen.
            long fewest = -1;
            for (const Touchable& b : buttons) {
                const int screen = menu_target(b.drawable->getName());
                if (screen < 0) continue;
                const long ticks = figures_.ticks_on_screen[screen];
                if (fewest < 0 || ticks < fewest) {
                    fewest = ticks;
                    chosen = &b;
                }
            }
        }
        tap(point_in(chosen->area));
    }

    // The screen a side-menu button leads to, or -1.
    int menu_target(const char* name) const
    {
        // Read on each call, since the variant can change while the program runs, and with it the
        // screen behind the home button.
        const bool wrd6 = (settings.hw_options & hw_wrd6) != 0;
        // The numbers are indices into screen_names, the same as those of screen_index().
        const struct {
            const char* button;
            int screen;
        } targets[] = {
            {"homeButton", wrd6 ? 2 : 1}, {"settingsButton", 3}, {"limitsButton", 4},  {"diagnosticsButton", 5},
            {"standbyButton", 6},         {"helpButton", 7},     {"variantSwitch", 0},
        };
        for (const auto& t : targets) {
            if (std::strcmp(t.button, name) == 0) return t.screen;
        }
        return -1;
    }

    // The start button of a results screen and, mostly, time for the cycle
    // to reach its result. Away from a results screen the side menu's home
    // button leads back to one.
    void start_tap()
    {
        if (!reachable(nullptr, "startButton", false).empty()) {
            tap(widget_point(nullptr, "startButton"));
            // The result can be ignored: this is the last step, and a finished segment is noticed
            // by the loop in run_segment().
            if (random_.chance(60)) frames(random_.range(50, 260));
        } else {
            // If there is no home button either, widget_point() falls back to a random point.
            tap(widget_point("sideMenu", "homeButton"));
        }
    }

    // A long press: held keys repeat, held buttons stay pressed over many ticks.
    void press_hold()
    {
        const Point p = widget_point(nullptr, nullptr);
        run_->hal.queueTouchDown(p.x, p.y);
        if (!frame()) return;
        const long held = random_.range(5, 90);
        for (long i = 0; i < held; ++i) {
            // A trembling finger, within the drag threshold.
            if (random_.chance(10)) {
                // The offset is taken from the first point each time, so the trembling never adds
                // up to more than 2 pixels.
                run_->hal.queueTouchMove(int16_t(p.x + random_.range(-2, 2)), int16_t(p.y + random_.range(-2, 2)));
            }
            if (!frame()) return;
        }
        run_->hal.queueTouchUp();
        frame();
    }

    // Press, move over many frames, release: on a list, slider or scrolling
    // area most of the time. A swipe lets go while still moving fast; a
    // drag stands still for a frame first.
    void drag(bool swipe)
    {
        // The defaults for a drag anywhere on the display. They stay in force in 35 of 100 cases,
        // and also when the screen has nothing to drag.
        Point from = random_point();
        kit::Rect along(0, 0, display_width, display_height);
        if (random_.chance(65)) {
            const std::vector<Touchable> draggable = reachable(nullptr, nullptr, true);
            if (!draggable.empty()) {
                along = draggable[std::size_t(random_.range(0, long(draggable.size()) - 1))].area;
                from = point_in(along);
            }
        }
        // Mostly follows the longer side: a tall area is dragged vertically in 85 of 100 cases, a
        // wide or square one in 15.
        const bool vertical = along.height > along.width ? random_.chance(85) : random_.chance(15);
        const int reach = vertical ? along.height : along.width;
        // A negative distance goes up or to the left. The extra 40 lets a movement run past the
        // length of the area.
        const int distance = int(random_.range(-reach - 40, reach + 40));
        const int cross = int(random_.range(-12, 12));
        // A swipe covers its distance in at most 12 frames, a drag in up to 40, so a swipe usually
        // moves further per frame.
        const long steps = swipe ? random_.range(2, 12) : random_.range(2, 40);
        // The end point may lie up to 20 pixels outside the display, as when a finger slides over
        // the edge.
        const int16_t x2 = int16_t(std::clamp<int>(from.x + (vertical ? cross : distance), -20, display_width + 20));
        const int16_t y2 = int16_t(std::clamp<int>(from.y + (vertical ? distance : cross), -20, display_height + 20));

        run_->hal.queueTouchDown(from.x, from.y);
        if (!frame()) return;
        for (long i = 1; i <= steps; ++i) {
            // Works from the start point and multiplies before dividing, so rounding doesn't pile
            // up and the last step lands exactly on the end. From 100 to 200 in 4 steps gives 125,
            // 150, 175, 200.
            run_->hal.queueTouchMove(int16_t(from.x + (x2 - from.x) * i / steps),
                                     int16_t(from.y + (y2 - from.y) * i / steps));
            if (!frame()) return;
        }
        // The frame without movement before the release is what tells a drag from a swipe.
        if (!swipe && !frame()) return;
        run_->hal.queueTouchUp();
        frame();
    }

    // The digit keys that the window display passes on as key codes, and now
    // and then any other code.
    void key_code()
    {
        const uint8_t code = random_.chance(85) ? uint8_t(random_.range(0, 9)) : uint8_t(random_.range(0, 255));
        run_->hal.queueKey(code);
        frame();
    }

    kit::Unicode draw_unit()
    {
        // The limits are cumulative, so the shares are 55, 10, 10, 7, 6, 4, 3, 3 and 2 in 100.
        // Units are drawn independently, so a surrogate half usually arrives without its partner.
        const int kind = int(random_.range(0, 99));
        if (kind < 55) return kit::Unicode(random_.range(0x20, 0x7E));      // printable ASCII
        if (kind < 65) return kit::Unicode(random_.range('0', '9'));        // digits
        if (kind < 75) return kit::Unicode(random_.range(0xA0, 0x17F));     // Latin-1 and Latin A
        if (kind < 82) return kit::Unicode(random_.range(0x400, 0x4FF));    // Cyrillic
        if (kind < 88) return kit::Unicode(random_.range(0x4E00, 0x9FFF));  // CJK
        if (kind < 92) return kit::Unicode(random_.range(0x00, 0x1F));      // control characters
        if (kind < 95) return kit::Unicode(random_.range(0x7F, 0x9F));      // DEL and C1 controls
        if (kind < 98) return kit::Unicode(random_.range(0xD800, 0xDFFF));  // surrogate halves
        return kit::Unicode(random_.range(0xE000, 0xFFFF));                 // private use and specials
    }

    // A burst of typed characters in one frame, as fast typing delivers them.
    void typed_text()
    {
        // One burst in five has 13 to 40 characters, the others 1 to 12. They are all queued
        // before the single frame, which tests handling of many characters in one tick.
        const long n = random_.chance(20) ? random_.range(13, 40) : random_.range(1, 12);
        for (long i = 0; i < n; ++i) run_->hal.queueText(draw_unit());
        frame();
    }

    void edit_key()
    {
        // 60 in 100 are runs of Backspace, 25 are Enter and 15 are Escape.
        const int kind = int(random_.range(0, 99));
        if (kind < 60) {
            const long n = random_.range(1, 20);  // held Backspace repeats
            for (long i = 0; i < n; ++i) run_->hal.queueEditKey(kit::EditKey::Backspace);
        } else if (kind < 85) {
            run_->hal.queueEditKey(kit::EditKey::Enter);
        } else {
            run_->hal.queueEditKey(kit::EditKey::Escape);
        }
        frame();
    }

    // A value for `q`: one of its names, a number around its range (often
    // outside it, with too many decimals at times), a date or a time, or junk.
    std::string quantity_value(const QuantityInfo& q)
    {
        // A quantity without choices doesn't lose the first 30 in 100: those draws fall through to
        // the branch for numbers and dates.
        const int kind = int(random_.range(0, 99));
        if (kind < 30 && !q.choices.empty())
            return q.choices[std::size_t(random_.range(0, long(q.choices.size()) - 1))];
        if (kind < 85) {
            char text[40];
            if (q.form == QuantityForm::date && kind < 60) {
                std::snprintf(text, sizeof text, "%+ld", long(random_.range(-4000, 4000)));
            } else if (q.form != QuantityForm::number) {
                // Month and day are drawn one step beyond both ends, 0 to 13 and 0 to 32, so that
                // impossible dates turn up as well.
                std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld%s", long(random_.range(1965, 2040)),
                              long(random_.range(0, 13)), long(random_.range(0, 32)),
                              q.form == QuantityForm::time ? "T12:34:56" : "");
            } else {
                // Widens the range by an eighth of its span and one more on both sides. For 0 to
                // 100 the span is 101 and an eighth of it is 12, so v runs from -13 to 113.
                const long span = long(q.max) - long(q.min) + 1;
                const long v = random_.range(long(q.min) - span / 8 - 1, long(q.max) + span / 8 + 1);
                // As many decimals as the scale can hold, two for 100 and one for 10; in a tenth
                // of the cases three. With a scale of 10, 113 is written as "11.3".
                const long digits = random_.chance(90) ? (q.scale >= 100 ? 2 : q.scale >= 10 ? 1 : 0) : 3;
                std::snprintf(text, sizeof text, "%.*f", int(digits), double(v) / q.scale);
            }
            return text;
        }
        constexpr const char* junk[] = {
            "", "-", "+", ".", "1e3", "0x10", "on off", "99999999999999999999", "NaN", "\xc3\xa9t\xc3\xa9"};
        return junk[random_.range(0, long(std::size(junk)) - 1)];
    }

    // "set NAME VALUE" through the script's own command: a name of the table
    // (or now and then none), a random value. A refused command changes
    // nothing; an accepted one must also run.
    void set_quantity()
    {
        const std::span<const QuantityInfo> table = instrument_quantities();
        const QuantityInfo& q = table[std::size_t(random_.range(0, long(table.size()) - 1))];
        std::vector<std::string> words{"set", random_.chance(92) ? q.name : "no_such_quantity", quantity_value(q)};
        if (words[2].empty() || words[2].find(' ') != std::string::npos) words.resize(2);  // as a script line splits
        std::string why;
        // Parsing and running are checked separately: what the parser accepts must also run, and
        // what it refuses must come with a reason that is not empty and has no line break.
        if (parse_instrument_command(words, why)) {
            if (!run_instrument_command(words, why)) fail("an accepted set command failed: " + why);
        } else if (why.empty() || why.find('\n') != std::string::npos) {
            fail("a refused set command has no one-line reason");
        }
        frame();
    }

    // "Erase Log" on the settings screen, and mostly an answer to its
    // question (YES twice as often as NO); other events answer it otherwise.
    // Away from the settings screen the side menu leads there.
    void erase_log()
    {
        if (reachable(nullptr, "eraseLogButton", false).empty()) {
            if (reachable("sideMenu", "settingsButton", false).empty()) return;
            tap(widget_point("sideMenu", "settingsButton"));
            if (failed() || reachable(nullptr, "eraseLogButton", false).empty()) return;
        }
        tap(widget_point(nullptr, "eraseLogButton"));
        if (!erase_question_shown() || random_.chance(25)) return;
        tap(widget_point("yesNoDialog", random_.chance(67) ? "yesButton" : "noButton"));
    }

    // A control of a row of the control panel, as a mouse works it: a press
    // and a drag along a slider, a click on a toggle or a chooser. The panel
    // checks every change against the table, so it must never refuse one.
    void panel_change()
    {
        const std::span<const QuantityInfo> table = instrument_quantities();
        const QuantityInfo& q = table[std::size_t(random_.range(0, long(table.size()) - 1))];
        const kit::Rect slider = panel_->sliderArea(q.id);
        const kit::Rect toggle = panel_->toggleArea(q.id);
        // One of a several-way choice's boxes (an empty area past the last).
        const kit::Rect chooser = q.choices.empty()
                                      ? kit::Rect()
                                      : panel_->choiceArea(q.id, int(random_.range(0, long(q.choices.size()) - 1)));
        if (!slider.isEmpty()) {
            Point p = point_in(slider);
            panel_->touchDown(p.x, p.y);
            for (long i = random_.range(0, 6); i > 0; --i) {
                // Past either end of the track now and then.
                p.x = int16_t(std::clamp<long>(p.x + random_.range(-80, 80), slider.x - 40, slider.right() + 40));
                panel_->touchMove(p.x, p.y);
            }
            panel_->touchUp(p.x, p.y);
        } else if (!toggle.isEmpty() || !chooser.isEmpty()) {
            const Point p = point_in(toggle.isEmpty() ? chooser : toggle);
            panel_->touchDown(p.x, p.y);
            panel_->touchUp(p.x, p.y);
        } else {
            return;  // a quantity without a control (the clock)
        }
        panel_->refresh();
        if (!panel_->lastError().empty()) {
            fail("the control panel's " + std::string(q.name) +
                 " row made a change the table refused: " + panel_->lastError());
            return;
        }
        frame();
    }

    // No input: time-outs, measuring cycles and replies run on their own.
    void wait() { frames(random_.chance(80) ? random_.range(1, 30) : random_.range(100, 600)); }

    const MonkeyOptions& options_;
    MonkeyFigures& figures_;
    MonkeyRandom random_;
    // One of -1 to 7 per start, set once by shuffle_start_screens().
    int start_order_[monkey_screen_count + 1] = {};

    std::unique_ptr<AppRun> run_;
    std::unique_ptr<ControlPanel> panel_;
    bool erase_armed_ = false;  // after the last tick a finger held YES of the erase question
    // Counted down by frame() alone, so no event can run longer than its segment.
    long segment_left_ = 0;
    bool segment_first_tick_ = true;
    int previous_screen_ = -1;
    int32_t previous_activity_ = 0;
    std::size_t previous_history_ = 0;
    long segment_cycles_completed_ = 0;
    long segment_results_added_ = 0;
    long ticks_since_checkpoint_ = 0;
    bool segment_heap_baseline_set_ = false;
    std::size_t segment_heap_baseline_ = 0;
    // Set once per seed and not per segment, so that slow growth from segment to segment is
    // noticed.
    bool between_baseline_set_ = false;
    std::size_t between_baseline_ = 0;
};

// Rounds to the nearest KiB: 1535 bytes give 1 and 1536 give 2.
std::string kib(std::size_t bytes) { return std::to_string((bytes + 512) / 1024) + " KiB"; }

}  // namespace

// A value outside the table, the enum's own count included, gives "?" instead of a read past the
// end.
const char* monkey_event_name(MonkeyEvent event)
{
    const int i = int(event);
    return i >= 0 && i < monkey_event_count ? event_names[i] : "?";
}

const char* monkey_screen_name(int screen)
{
    return screen >= 0 && screen < monkey_screen_count ? screen_names[screen] : "?";
}

// The crash report is installed before the first program starts. The Monkey is a temporary that is
// gone at the end of its statement, while the figures it wrote to live on. The steady clock keeps
// the wall time right if the system time is adjusted.
MonkeyFigures run_monkey(const MonkeyOptions& options)
{
    install_monkey_crash_report();
    const auto started = std::chrono::steady_clock::now();
    MonkeyFigures figures;
    Monkey(options, figures).run();
    figures.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return figures;
}

void add_figures(MonkeyFigures& total, const MonkeyFigures& more)
{
    total.ticks += more.ticks;
    total.segments += more.segments;
    for (int i = 0; i < monkey_event_count; ++i) total.events[i] += more.events[i];
    for (int i = 0; i < monkey_screen_count; ++i) {
        total.ticks_on_screen[i] += more.ticks_on_screen[i];
        total.segment_starts[i] += more.segment_starts[i];
        total.arrivals[i] += more.arrivals[i];
    }
    total.cycles_started += more.cycles_started;
    total.cycles_completed += more.cycles_completed;
    total.results_added += more.results_added;
    total.erases += more.erases;
    total.max_history = std::max(total.max_history, more.max_history);
    total.peak_heap_bytes = std::max(total.peak_heap_bytes, more.peak_heap_bytes);
    total.peak_heap_beyond_history_bytes =
        std::max(total.peak_heap_beyond_history_bytes, more.peak_heap_beyond_history_bytes);
    total.max_heap_growth_bytes = std::max(total.max_heap_growth_bytes, more.max_heap_growth_bytes);
    total.max_reply_queue = std::max(total.max_reply_queue, more.max_reply_queue);
    total.wall_seconds += more.wall_seconds;
    total.failures.insert(total.failures.end(), more.failures.begin(), more.failures.end());
}

std::string describe_figures(const MonkeyFigures& f)
{
    char line[256];
    std::string out;
    std::snprintf(line, sizeof line, "ticks: %ld in %ld segments, wall time %.1f s (%.0f ticks/s)\n", f.ticks,
                  f.segments, f.wall_seconds, f.wall_seconds > 0 ? double(f.ticks) / f.wall_seconds : 0.0);
    out += line;
    out += "events:";
    for (int i = 0; i < monkey_event_count; ++i) {
        out += std::string(i ? ", " : " ") + event_names[i] + " " + std::to_string(f.events[i]);
    }
    out += "\nscreens (ticks shown, segments started there, arrivals while running):\n";
    for (int i = 0; i < monkey_screen_count; ++i) {
        std::snprintf(line, sizeof line, "  %-12s %9ld ticks %5ld starts %7ld arrivals\n", screen_names[i],
                      f.ticks_on_screen[i], f.segment_starts[i], f.arrivals[i]);
        out += line;
    }
    std::snprintf(line, sizeof line,
                  "measuring: %ld cycles started, %ld completed, %ld results added to the history (largest "
                  "history %zu), %ld erased with Erase Log\n",
                  f.cycles_started, f.cycles_completed, f.results_added, f.max_history, f.erases);
    out += line;
    out += "heap: peak " + kib(f.peak_heap_bytes) + " in use, peak " + kib(f.peak_heap_beyond_history_bytes) +
           " beyond the result history, at most " + kib(f.max_heap_growth_bytes) +
           " more than after a segment's first tick\n";
    out += "reply queue: at most " + std::to_string(f.max_reply_queue) + " replies waiting\n";
    out += "failures: " + std::string(f.failures.empty() ? "none\n" : "\n");
    for (const std::string& failure : f.failures) out += "  " + failure + "\n";
    return out;
}
