#pragma once
// The benchmarks' counter "allocs", on top of the counting allocator that
// every program linking the bench support has.
#include "AllocationCounter.h"

namespace benchmark {
class State;
}

namespace bench {

// The counter "allocs": allocations since `before`, per iteration of `st`.
void count_allocations(benchmark::State& st, long before);

}  // namespace bench
