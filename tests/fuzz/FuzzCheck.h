/*
 * Gives the fuzz targets one macro that prints the place and text of a failed condition, then
 * aborts so that the fuzzer sees a crash.
 */
#pragma once
// A check that stops the fuzzer with a message when a property fails.

#include <cstdio>
#include <cstdlib>

// The do-while makes it a single statement, usable in an unbraced if. Unlike assert, it stays
// active under NDEBUG.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)
