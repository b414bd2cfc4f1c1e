/*
 * Chooses at compile time which allocator to ask, since glibc's figures don't cover the
 * sanitizer's allocator.
 */
#include "HeapInUse.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QRT9_MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QRT9_MONKEY_ASAN 1
#endif

#if defined(QRT9_MONKEY_ASAN)
// The sanitizer allocator's count (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

std::size_t heap_bytes_in_use()
{
#if defined(QRT9_MONKEY_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 has size_t fields; the int fields of mallinfo wrap on large heaps.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}
