/*
 * Measures fills with std::clock, which adds up the processor time of all the process's threads.
 * Both yardsticks average 1000 passes in a function-local static, so the first call pays for the
 * measurement and later calls return the stored number.
 */
#include "FillYardstick.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>
#include <ctime>

#include "kit/FrameBuffer.h"

namespace bench {

double cpu_ns() { return double(std::clock()) * 1e9 / double(CLOCKS_PER_SEC); }

double fill_ns()
{
    static const double ns = [] {
        kit::FrameBuffer fb(1024, 600);
        constexpr int n = 1000;
        uint16_t c = 0;
        const double t0 = cpu_ns();
        for (int i = 0; i < n; ++i) {
            fb.fill(fb.bounds(), c++);
            benchmark::DoNotOptimize(fb.pixels());
        }
        return (cpu_ns() - t0) / n;
    }();
    return ns;
}

double memset_ns()
{
    static const double ns = [] {
        std::vector<uint16_t> pixels(1024 * 600);
        constexpr int n = 1000;
        const double t0 = cpu_ns();
        for (int i = 0; i < n; ++i) {
            // The byte cycles through 0 to 255, so pass 256 writes 0 again. ClobberMemory makes
            // the compiler assume the pixels are read, which keeps each memset.
            std::memset(pixels.data(), i & 0xFF, pixels.size() * sizeof(uint16_t));
            benchmark::DoNotOptimize(pixels.data());
            benchmark::ClobberMemory();
        }
        return (cpu_ns() - t0) / n;
    }();
    return ns;
}

void fill_frame_buffer(benchmark::State& st)
{
    kit::FrameBuffer fb(1024, 600);
    uint16_t c = 0;
    for (auto _ : st) {
        fb.fill(fb.bounds(), c++);
        benchmark::DoNotOptimize(fb.pixels());
    }
}

}  // namespace bench
