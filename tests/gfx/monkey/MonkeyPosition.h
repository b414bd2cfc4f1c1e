#pragma once
// Where the monkey is: the seed, the segment with its start options and the
// tick. A crash or a sanitizer report prints it on the way out (death
// callback of the sanitizers, signal handlers otherwise), so that every
// failure can be replayed with `monkey --seed N --ticks N`.
#include <cstdint>
#include <string>

struct MonkeyPosition {
    uint64_t seed = 0;
    long ticks_per_seed = 0;
    long segment = 0;
    long tick = 0;         // ticks of this seed run so far
    char start[160] = {};  // the segment's start options, as on the command line
};

// The one position, which the run keeps up to date.
MonkeyPosition& monkey_position();

// "seed 7, segment 3 (--screen main --language de --variant qrt9), tick 4711;
// replay: monkey --seed 7 --ticks 100000"
std::string describe_position(const MonkeyPosition& position);

// Installs the printing of the position on a crash or sanitizer report; the
// second and later calls do nothing.
void install_monkey_crash_report();
