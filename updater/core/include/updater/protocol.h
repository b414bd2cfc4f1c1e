#pragma once
#include "updater/flash_job.h"

namespace updater {

// Makes `state` the current state and sends the request that it awaits.
void enter_state(FlashJob& job, JobState state);
// One step of the update run; the application calls it on every timer tick
// while a run is active.
void step_job(FlashJob& job);
// True when the image is verified but the reset has gone unacknowledged
// for longer than kResetConfirmMs: the application ends the run there.
bool reset_unconfirmed(const FlashJob& job);
// What the application tells the user then.
constexpr const char* kResetUnconfirmedText =
    "Program verified; the instrument did not confirm the reset: power-cycle it";
// A short name of the state for people ("AwaitLink").
const char* state_name(JobState state);

}  // namespace updater
