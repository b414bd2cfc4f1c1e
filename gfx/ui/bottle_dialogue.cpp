#include "ui/bottle_dialogue.h"
#include "texts/TextIds.h"

namespace {
constexpr BottleStep steps[] = {
    {TextId::bottle_fluid_question, 1},  // enough fluid for the test, with the amount
    {TextId::bottle_step_1, 3},          // sampler and counter flushed
    {TextId::fluid_custom_value, 3},     // the custom amount entered
    {TextId::bottle_step_2, 4},          // agitated
    {TextId::bottle_step_3, 5},          // de-aerated
    {TextId::bottle_step_4, 6},          // sampler selection run
};
constexpr int32_t last_step = 6;
constexpr float least_fluid_without_entry_ml = 100.0f;
}  // namespace

BottleStep bottle_step(int32_t step)
{
    if (step >= 0 && step < last_step) return steps[step];
    return {kit::TYPED_TEXT_INVALID, 0};
}

int32_t bottle_step_after_no(int32_t step, float fluid_required_ml)
{
    return (step == 1 && fluid_required_ml < least_fluid_without_entry_ml) ? 2 : -1;
}
