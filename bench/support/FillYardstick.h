#pragma once
// The yardstick of drawing costs: one fill of the whole 1024 x 600 frame
// buffer, in processor time (the machine may be shared, so wall time would
// count other programs' work).
namespace benchmark {
class State;
}

namespace bench {

// The processor time of this process, in nanoseconds.
double cpu_ns();

// Nanoseconds of processor time of one fill of a 1024 x 600 frame buffer
// (the mean of many, measured once per program).
double fill_ns();

// Nanoseconds of processor time of one memset of the 1024 x 600 x 2 bytes
// of a frame buffer (the mean of many, measured once per program): a
// yardstick that does not depend on how the kit's fill is compiled.
double memset_ns();

// The fill itself as a benchmark: one fill of a 1024 x 600 frame buffer.
void fill_frame_buffer(benchmark::State& st);

}  // namespace bench
