#include "ui/bottle_dialogue.h"

namespace {
constexpr BottleStep steps[] = {
    {345, 1},  // enough fluid for the test, with the amount
    {351, 3},  // sampler and counter flushed
    {356, 3},  // the custom amount entered
    {352, 4},  // agitated
    {353, 5},  // de-aerated
    {354, 6},  // sampler selection run
};
constexpr int32_t last_step = 6;
constexpr float least_fluid_without_entry_ml = 100.0f;
} // namespace

BottleStep bottle_step(int32_t step)
{
    if (step >= 0 && step < last_step) return steps[step];
    return {kit::TYPED_TEXT_INVALID, 0};
}

int32_t bottle_step_after_no(int32_t step, float fluid_required_ml)
{
    return (step == 1 && fluid_required_ml < least_fluid_without_entry_ml) ? 2 : -1;
}
