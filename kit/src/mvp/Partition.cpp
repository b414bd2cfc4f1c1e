/*
 * Reports an object too large for its partition on stderr, with both sizes, then aborts.
 */
#include "kit/mvp/Partition.h"

#include <cstdio>
#include <cstdlib>

namespace kit {

void AbstractPartition::placementFailed(size_t bytes) const {
    std::fprintf(stderr, "kit: an object of %zu bytes cannot be placed in a partition of %zu bytes\n", bytes,
                 capacityBytes());
    std::abort();
}

}  // namespace kit
