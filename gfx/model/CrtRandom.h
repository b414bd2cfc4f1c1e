#pragma once
// The 15-bit pseudo-random sequence of the Windows C runtime's rand() when it
// is never seeded, so that the simulated results are the same numbers on every
// platform: 41, 18467, 6334, 26500, 19169, ...
#include <cstdint>

class CrtRandom {
public:
    // The next value, 0..32767.
    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    // Back to the unseeded start.
    void reset() { state_ = 1; }

private:
    uint32_t state_ = 1;
};
