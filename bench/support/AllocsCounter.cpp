/*
 * Turns a caller's earlier allocation count into a per-iteration average, with the division left
 * to the benchmark library.
 */
#include "AllocsCounter.h"

#include <benchmark/benchmark.h>

namespace bench {

void count_allocations(benchmark::State& st, long before)
{
    st.counters["allocs"] =
        benchmark::Counter(double(alloc_counter::allocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace bench
