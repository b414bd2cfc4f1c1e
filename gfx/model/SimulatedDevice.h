#pragma once
// The simulated instrument below the user interface: it fills `state`, obeys
// `settings`, takes commands from the mailbox and keeps the result history.
// Everything runs inside the user-interface tick.
#include <cstdint>
#include <vector>

#include "model/MeasurementResult.h"

// Commands the screens post into `device_command`.
inline constexpr int32_t command_none = 0;
inline constexpr int32_t command_start_test = 1;
inline constexpr int32_t command_stop_test = 9;
inline constexpr int32_t command_stop_manual_flush = 103;
inline constexpr int32_t command_start_manual_flush = 104;

// One-command mailbox, 0 = empty. A new command overwrites one not yet taken.
extern int32_t device_command;

// Finished measurements, oldest first; only ever appended to.
extern std::vector<MeasurementResult> result_history;

// Starts the simulated device: repairs and sets up `settings` and `state`,
// and fills the history with 64 synthetic results, cleanest first. It starts
// the simulation afresh: empty mailbox and history, both phases off, and the
// pseudo-random sequence from its beginning.
void init_simulated_device();

// The measuring sequence, once per tick: start (command 1) -> 100 ticks of
// sampling -> a new result -> 100 ticks of showing it -> idle, or the next
// test for a continuous test type. At the real pace (SimulatedEnvironment)
// a run flushes, samples, shows the result and, in a continuous run, waits
// and samples again until the repeat count is reached, each phase as long as
// the settings make it (divided by the time factor). New results carry the
// device clock's time. Command 9 stops it and stays in the mailbox.
void simulate_device_tick();

// The manual flush switch, once per tick after simulate_device_tick:
// command 104 turns it on, 103 off (status bit 12).
void simulate_manual_flush_tick();

// Fills `state` with synthetic measurement `index`: indices 0..66 grow dirtier,
// 67..132 run back down to clean.
void simulate_measurement(int32_t index);

// Fills `state.current_result` from `state` and `settings`.
void build_result();
