#pragma once
// The monkey's pseudo-random numbers: SplitMix64, the same sequence for a
// seed on every platform and standard library (unlike the distributions of
// <random>), so a seed printed by one machine replays on another.
#include <cstdint>

class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // An integer in [low, high]; the bias of the modulo is far below what a
    // monkey cares about.
    int64_t range(int64_t low, int64_t high)
    {
        if (high <= low) return low;
        return low + int64_t(next() % uint64_t(high - low + 1));
    }

    // True with the chance `percent` in 100.
    bool chance(int percent) { return range(0, 99) < percent; }

private:
    uint64_t state_;
};
