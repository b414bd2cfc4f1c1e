#pragma once
#include "updater/flash_job.h"

namespace updater {

// Makes `state` the current state and sends the request that it awaits.
void enter_state(FlashJob& job, JobState state);
// One step of the update run; the application calls it on every timer tick
// while a run is active.
void step_job(FlashJob& job);
// A short name of the state for people ("AwaitLink").
const char* state_name(JobState state);

}  // namespace updater
