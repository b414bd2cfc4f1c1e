#pragma once
// Heap allocations counted: a program linking this replaces the global
// operator new and new[] by ones that count every call (the memory comes
// from malloc).
namespace alloc_counter {

// The number of allocations (operator new and new[] calls) made so far by the program.
long allocations();

}  // namespace alloc_counter
