#pragma once
// What the simulated instrument measures and how fast it runs, as the user
// of the emulator sets it (start options, script commands, control panel).
// The simulated device reads it on every tick and for every new result; a
// field left at its "follow the sequence" value keeps the seeded synthetic
// behaviour.
#include <cstdint>

// Where the counts of the next results come from.
enum class FluidSource : int32_t {
    sequence,    // the seeded sequence: results grow dirtier, then cleaner
    clean,       // a clean fluid, with the usual small spread
    typical,     // a typical in-service fluid
    dirty,       // a dirty fluid, well over the sample limits
    code_level,  // the >4 µm(c) scale number of ISO 4406 given in `fluid_code`
};

// How long a test takes: the demonstration's fixed cycle (2 s of sampling,
// 2 s of showing the result), or the real instrument's phases from the
// settings (flush, sample, wait between repeats, the repeat count).
enum class TestPace : int32_t {
    demo,
    real,
};

inline constexpr int32_t fluid_code_min = 0;
inline constexpr int32_t fluid_code_max = 24;
inline constexpr int32_t time_factor_min = 1;
inline constexpr int32_t time_factor_max = 60;
// A reading that follows the synthetic sequence instead of a set value.
inline constexpr int32_t follow_sequence = INT32_MIN;

struct SimulatedEnvironment {
    int32_t time_factor = 1;  // tests, pump and battery run this many times faster
    TestPace pace = TestPace::demo;
    FluidSource fluid = FluidSource::sequence;
    int32_t fluid_code = 0;                      // with FluidSource::code_level
    int32_t water_x100 = follow_sequence;        // water content of the sample, 0.01 %RH
    int32_t temperature_x100 = follow_sequence;  // sample temperature, 0.01 °C
    bool pressure_set = false;                   // pressure_bar holds a set inlet pressure
    float pressure_bar = 0.0f;
};

// The simulation's one record; init_simulated_device puts it back to the
// defaults above.
extern SimulatedEnvironment simulated_environment;

// The factor on the base counts that gives the >4 µm(c) channel the middle
// of ISO 4406 scale number `code` (clamped to fluid_code_min..max).
double fluid_factor_for_code(int32_t code);

// The index into the synthetic sequence that a named fluid profile measures
// like (clean, typical, dirty); -1 for the sequence and for a code level.
int32_t fluid_profile_index(FluidSource fluid);
