#pragma once
// The questions of the bottle test's confirmation dialogue, asked one after
// the other in one yes/no dialog before a bottle test starts.
#include <cstdint>

#include "kit/Types.h"

struct BottleStep {
    kit::TypedTextId message;  // kit::TYPED_TEXT_INVALID: the dialogue ends
    int32_t next;
};

// Step 0 the fluid needed, 1 flushed since the last test, 2 the custom amount
// entered, 3 agitated, 4 de-aerated, 5 sampler selection run, 6 the end (the
// test starts on yes). Unknown steps end the dialogue.
BottleStep bottle_step(int32_t step);

// The step a "no" at `step` leads to: the amount at hand is asked for (2)
// when the fluid needed (at step 1) is below 100 ml; any other "no" ends the
// dialogue (-1).
int32_t bottle_step_after_no(int32_t step, float fluid_required_ml);
