#pragma once
// The monkey test of the whole user interface: the real application on a
// headless display, started as the program starts it, under seeded random
// taps, presses, drags, swipes, typed text, editing keys and key codes, with
// checks at checkpoints. One seed runs in segments; each segment starts the
// program anew with start options drawn from the seed (screen, language,
// variant, diagnostics mode).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class MonkeyEvent : int {
    tap,           // anywhere on the display
    widget_tap,    // on a touchable widget of the current tree
    menu_tap,      // on a button of the side menu
    start_tap,     // on the start button of a results screen
    press_hold,    // a long press on a touchable widget
    drag,          // press, move over many frames, stand still, release
    swipe,         // press, move, release while still moving
    key,           // a key code (the digit keys of the window display)
    text,          // characters typed on the PC keyboard
    edit_key,      // Backspace, Enter or Escape of the PC keyboard
    wait,          // no input for a while
    set_quantity,  // the script command "set NAME VALUE" with random names and values
    erase_log,     // "Erase Log" on the settings screen (the side menu leads there), mostly answered
    panel,         // a slider, toggle or chooser of the control panel's rows
    count
};
inline constexpr int monkey_event_count = static_cast<int>(MonkeyEvent::count);
const char* monkey_event_name(MonkeyEvent event);

// The eight screens, in the order of the start options.
inline constexpr int monkey_screen_count = 8;
const char* monkey_screen_name(int screen);

struct MonkeyOptions {
    uint64_t seed = 1;
    long ticks = 20000;              // ticks (frames) of this seed
    long mean_segment_ticks = 5000;  // segments last from half to one and a half times this
    std::size_t max_reply_queue = 8;
    // Heap bytes a segment may hold beyond what it held after its first
    // frame, not counting the result history's storage.
    std::size_t heap_growth_limit = 64 * 1024;
    long checkpoint_ticks = 50;  // heap and tree checks at least this often
    // Called after every tick with the ticks of the seed run so far: tests
    // break the instrument through it to see that the checks catch it.
    void (*after_tick)(long tick) = nullptr;
};

struct MonkeyFigures {
    long ticks = 0;
    long segments = 0;
    std::array<long, monkey_event_count> events{};
    std::array<long, monkey_screen_count> ticks_on_screen{};
    std::array<long, monkey_screen_count> segment_starts{};  // segments that started on the screen
    std::array<long, monkey_screen_count> arrivals{};        // screen changes to it caused by input
    long cycles_started = 0;                                 // the device went into sampling
    long cycles_completed = 0;                               // sampling ended with a result
    long results_added = 0;                                  // growth of the result history
    long erases = 0;                                         // YES to "Erase Log" emptied the history
    std::size_t max_history = 0;
    std::size_t peak_heap_bytes = 0;
    std::size_t peak_heap_beyond_history_bytes = 0;
    std::size_t max_heap_growth_bytes = 0;  // beyond a segment's first frame, history excluded
    std::size_t max_reply_queue = 0;
    double wall_seconds = 0;
    // Each failure with the seed, segment and tick that replay it. A seed
    // stops at its first failure.
    std::vector<std::string> failures;
};

// Runs one seed.
MonkeyFigures run_monkey(const MonkeyOptions& options);

// Adds the figures of another run (maxima stay maxima).
void add_figures(MonkeyFigures& total, const MonkeyFigures& more);

// The figures as readable lines.
std::string describe_figures(const MonkeyFigures& figures);
