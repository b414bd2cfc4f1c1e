// Cost of the code computation, the simulated device tick and the code text,
// with the number of heap allocations per call as the counter "allocs".
#include <benchmark/benchmark.h>

#include "AllocsCounter.h"
#include "codes/CodeStandards.h"
#include "codes/CodeText.h"
#include "model/DeviceRecords.h"
#include "model/SimulatedDevice.h"

namespace {

const ChannelCounts sample_counts = {20000, 8000, 1500, 400, 200, 60, 20, 5};

void BM_ComputeCodes(benchmark::State& s)
{
    const auto format = static_cast<uint32_t>(s.range(0));
    ContaminationCodes out{};
    const long before = alloc_counter::allocations();
    for (auto _ : s) {
        compute_codes(out, sample_counts, format, false);
        benchmark::DoNotOptimize(out);
    }
    bench::count_allocations(s, before);
}
// One format of each family: scale numbers, differential, cumulative size, purity.
BENCHMARK(BM_ComputeCodes)->ArgName("format")->Arg(0)->Arg(1)->Arg(2)->Arg(9);

void BM_SimulateDeviceTick(benchmark::State& s)
{
    state = DeviceState{};
    settings = DeviceSettings{};
    init_simulated_device();
    // A continuous test: a new result every 200 ticks.
    device_command = command_start_test;
    long ticks = 0;
    const long before = alloc_counter::allocations();
    for (auto _ : s) {
        simulate_device_tick();
        simulate_manual_flush_tick();
        // Keep the history within its reserve: only growth of the history may allocate.
        if (++ticks % 20000 == 0) {
            s.PauseTiming();
            init_simulated_device();
            device_command = command_start_test;
            s.ResumeTiming();
        }
        benchmark::DoNotOptimize(state.progress_permille);
    }
    bench::count_allocations(s, before);
}
BENCHMARK(BM_SimulateDeviceTick);

void BM_CodeText(benchmark::State& s)
{
    const auto format = static_cast<int32_t>(s.range(0));
    std::array<uint8_t, 64> limits;
    limits.fill(0x80);
    limits[0] = 17;
    limits[8] = 20;
    ContaminationCodes codes{};
    compute_codes(codes, sample_counts, static_cast<uint32_t>(format), false);
    std::size_t length = 0;
    const auto sink = [&](const char* text, code::alarmstate st) {
        length += static_cast<std::size_t>(text[0]) + static_cast<std::size_t>(st);
    };
    const long before = alloc_counter::allocations();
    for (auto _ : s) {
        code_text(format, limits, codes, true, sink);
        benchmark::DoNotOptimize(length);
    }
    bench::count_allocations(s, before);
}
BENCHMARK(BM_CodeText)->ArgName("format")->Arg(0)->Arg(8);

}  // namespace
