#pragma once
// What the monkey holds true of the result history from one tick to the
// next: it grows by the results that measuring cycles add, and it shrinks
// only to empty, only in the tick after YES to "Erase Log". (A cycle that
// ends in the same tick may already have added its result to the emptied
// history.)
#include <cstddef>
#include <string>

struct HistoryStep {
    std::size_t before = 0;         // results after the previous tick
    std::size_t after = 0;          // results after this tick
    bool erase_confirmed = false;   // YES to "Erase Log" was answered in this tick
    std::size_t results_added = 0;  // results that a cycle ending in this tick may add
};

// Empty when the step is what the instrument does; else what is wrong, as
// one line ("the result history shrank from 65 to 64 without Erase Log").
std::string history_step_fault(const HistoryStep& step);
