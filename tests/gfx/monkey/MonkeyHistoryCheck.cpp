/*
 * Turns one tick's change in history size into a fault text.
 */
#include "MonkeyHistoryCheck.h"

std::string history_step_fault(const HistoryStep& s)
{
    const std::string from_to = " from " + std::to_string(s.before) + " to " + std::to_string(s.after);
    if (s.erase_confirmed) {
        // With results_added 1, both 0 and 1 pass, whatever before was.
        if (s.after > s.results_added) {
            return "YES to Erase Log left the result history at " + std::to_string(s.after) + " results (it held " +
                   std::to_string(s.before) + ")";
        }
        return {};
    }
    if (s.after < s.before) return "the result history shrank" + from_to + " without Erase Log";
    // Only an upper bound: 64 to 64 with results_added 1 passes.
    if (s.after > s.before + s.results_added) return "the result history grew" + from_to + " without a result";
    return {};
}
