#pragma once
// Heap allocations counted for the benchmarks: a program linking this
// replaces the global operator new by one that counts every call.
namespace benchmark {
class State;
}

namespace bench {

// The number of allocations (operator new calls) made so far by the program.
long allocations();

// The counter "allocs": allocations since `before`, per iteration of `st`.
void count_allocations(benchmark::State& st, long before);

} // namespace bench
